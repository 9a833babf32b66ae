#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Exceptions.h"
#include "engine/util/IId.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/animation/AnimationNode.h"

namespace Velvane::Content::Clips {

using Pelmora2D::Visual::MovieClip;
using Pelmora2D::Visual::Sprite;

struct GeneratedClipInfo;

// Timeline-driven composite: animates a handful of named children, each a sprite, movie clip or
// another GeneratedClip. Its id, "section/ClassName", is the art path of its timeline in the
// section's animation file and the node's name. Made with Node::Create<T>(): the timeline is loaded
// when the object is made, the parts in the order of its GeneratedClipTable row when it is set up,
// each added to the timeline under its name. A missing timeline or art item, or a part the timeline
// does not know, fails the making with the loader's or the timeline's error.
class GeneratedClip : public Pelmora2D::Visual::AnimationNode, public Pelmora2D::IId {
public:
    // "section/ClassName".
    std::string Id() const override { return id_; }

    // The parts in table order.
    const std::vector<Pelmora2D::Visual::NodePtr>& Parts() const noexcept { return parts_; }

protected:
    explicit GeneratedClip(std::string_view id);

    void Initialize() override;

    // The part at index, as the type its table row makes.
    template <class T>
    std::shared_ptr<T> Part(std::size_t index) const {
        auto part = std::dynamic_pointer_cast<T>(parts_.at(index));
        if (!part) {
            throw Pelmora2D::InvalidCastException("Part " + std::to_string(index) + " of " + id_ +
                                                  " is of another type.");
        }
        return part;
    }

private:
    const GeneratedClipInfo& info_;
    std::string id_;
    std::vector<Pelmora2D::Visual::NodePtr> parts_;
};

}  // namespace Velvane::Content::Clips
