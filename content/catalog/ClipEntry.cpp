/*
 * Builds a new node for one catalog entry, choosing between a loader-backed sprite or movie clip
 * and the composite's factory according to the entry's kind.
 */
#include "content/catalog/ClipEntry.h"

#include "engine/core/Pelmora2DGame.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/TextureNodeData.h"

namespace Velvane::Content {

using Pelmora2D::Pelmora2DGame;
using Pelmora2D::Visual::Node;

Pelmora2D::Visual::NodePtr ClipEntry::Create() const {
    switch (Kind) {
        case ClipKind::Sprite:
            return Node::Create<Pelmora2D::Visual::Sprite>(
                Pelmora2DGame::LoadResource<Pelmora2D::Visual::SpriteData>(ArtPath));
        case ClipKind::MovieClip:
            return Node::Create<Pelmora2D::Visual::MovieClip>(
                Pelmora2DGame::LoadResource<Pelmora2D::Visual::MovieClipData>(ArtPath));
        case ClipKind::Composite:
            return CompositeFactory();
    }
    // Reached only when Kind holds a value outside the three enumerators, such as a cast from 3,
    // which gives "Unknown clip kind 3.".
    throw Pelmora2D::InvalidOperationException("Unknown clip kind " + std::to_string(static_cast<int>(Kind)) +
                                               ".");
}

}  // namespace Velvane::Content
