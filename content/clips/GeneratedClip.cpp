/*
 * Builds a generated composite in two steps. The constructor loads the timeline by id and looks up
 * the table row; Initialize then makes each part, keeps it for Part<T>(), and adds it to the
 * timeline under the part's name.
 */
#include "content/clips/GeneratedClip.h"

#include "content/clips/GeneratedClipTable.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/visual/AnimationData.h"
#include "engine/visual/TextureNodeData.h"

namespace Velvane::Content::Clips {

using Pelmora2D::Pelmora2DGame;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;

namespace {

NodePtr MakePart(const ClipPart& part) {
    const std::string source(part.Source);
    switch (part.Kind) {
        case PartKind::Sprite:
            return Node::Create<Sprite>(Pelmora2DGame::LoadResource<Pelmora2D::Visual::SpriteData>(source));
        case PartKind::MovieClip:
            return Node::Create<MovieClip>(
                Pelmora2DGame::LoadResource<Pelmora2D::Visual::MovieClipData>(source));
        case PartKind::Clip:
            // A Clip part makes another generated clip from its own table row, so nesting goes as
            // deep as the rows do.
            return GeneratedClipTable::Get(source).Create();
    }
    throw Pelmora2D::InvalidOperationException("Unknown part kind of " + source + ".");
}

}  // namespace

GeneratedClip::GeneratedClip(std::string_view id)
    : AnimationNode(Pelmora2DGame::LoadResource<Pelmora2D::Visual::AnimationData>(std::string(id))),
      info_(GeneratedClipTable::Get(id)),
      id_(id) {}

void GeneratedClip::Initialize() {
    AnimationNode::Initialize();
    SetName(id_);
    parts_.reserve(info_.Parts.size());
    // Parts are made in row order, which fixes the indices that accessors such as
    // Instance5242426() pass to Part<T>().
    for (const ClipPart& part : info_.Parts) {
        NodePtr node = MakePart(part);
        parts_.push_back(node);
        AddChild(std::string(part.Name), node);
    }
}

}  // namespace Velvane::Content::Clips
