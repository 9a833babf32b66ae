#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/GraphicsDeserializerBase.h"
#include "engine/visual/AnimationData.h"

namespace Pelmora2D::Content {

class IGraphicsLoader;

// Reads one timeline clip of an animation file: optional "precalculatedBounds" and "config", the
// clip's "children" (with their settings) and its "frames", each frame the states of the named
// children in document order. A clip without "children" or "frames" is an InvalidDataException.
class AnimationDeserializer : public GraphicsDeserializerBase {
public:
    // The loader the clip belongs to (not owned; may be null in tools and tests).
    explicit AnimationDeserializer(IGraphicsLoader* loader = nullptr) : loader_(loader) {}

    Resource Deserialize(const std::string& name, const pugi::xml_node& element) override;

    // The states of one frame element, with the defaults for absent attributes.
    static std::vector<Visual::AnimationFrameData> GetAnimationFrame(const pugi::xml_node& frame);

    IGraphicsLoader* Loader() const noexcept { return loader_; }

private:
    IGraphicsLoader* loader_;
};

}  // namespace Pelmora2D::Content
