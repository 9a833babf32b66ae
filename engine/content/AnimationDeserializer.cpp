/*
 * Turns one timeline clip element into AnimationData: optional bounds and config, a lazily made
 * map of per-child configs from "children", and one state list per element of "frames".
 * Deserialize ignores the resource name and forwards to ReadClip, and GetAnimationFrame stays
 * public and static so a single frame can be read on its own.
 */
#include "engine/content/AnimationDeserializer.h"

#include <cstdint>

#include "engine/content/detail/XmlFile.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"

namespace Pelmora2D::Content {

namespace {

std::shared_ptr<Visual::AnimationData> ReadClip(const pugi::xml_node& element) {
    auto data = std::make_shared<Visual::AnimationData>();
    if (pugi::xml_attribute bounds = element.attribute("precalculatedBounds")) {
        data->PrecalculatedBounds = GraphicsDeserializerBase::RectFromString(bounds.value());
    }
    data->Config = GraphicsDeserializerBase::GetConfig(element);

    pugi::xml_node children = detail::FirstElement(element, "children");
    if (!children) {
        throw InvalidDataException("the clip has no children element.");
    }
    detail::ForEachElement(children, [&data](const pugi::xml_node& child) {
        std::shared_ptr<const Collections::StringDictionary> config =
            GraphicsDeserializerBase::GetConfig(child);
        if (config == nullptr) {
            return;
        }
        // The map is created only when some child has a config, so it stays null for clips with
        // none; children without a config are skipped.
        if (data->ChildConfigs == nullptr) {
            data->ChildConfigs = std::make_shared<
                std::unordered_map<std::string, std::shared_ptr<const Collections::StringDictionary>>>();
        }
        (*data->ChildConfigs)[child.name()] = std::move(config);
    });

    pugi::xml_node frames = detail::FirstElement(element, "frames");
    if (!frames) {
        throw InvalidDataException("the clip has no frames element.");
    }
    // Frames are appended in document order, each as the full list of its child states.
    detail::ForEachElement(frames, [&data](const pugi::xml_node& frame) {
        data->Frames.push_back(AnimationDeserializer::GetAnimationFrame(frame));
    });
    return data;
}

}  // namespace

Resource AnimationDeserializer::Deserialize(const std::string& /*name*/, const pugi::xml_node& element) {
    return ReadClip(element);
}

std::vector<Visual::AnimationFrameData> AnimationDeserializer::GetAnimationFrame(
    const pugi::xml_node& frame) {
    std::vector<Visual::AnimationFrameData> states;
    detail::ForEachElement(frame, [&states](const pugi::xml_node& child) {
        // Attributes that are absent leave the AnimationFrameData defaults in place.
        Visual::AnimationFrameData state;
        state.Name = child.name();
        if (pugi::xml_attribute alpha = child.attribute("alpha")) {
            state.Alpha = ToSingle(alpha.value());
        }
        if (pugi::xml_attribute position = child.attribute("position")) {
            state.Position = VectorFromString(position.value());
        }
        if (pugi::xml_attribute rotation = child.attribute("rotation")) {
            state.Rotation = ToSingle(rotation.value());
        }
        if (pugi::xml_attribute scale = child.attribute("scale")) {
            state.Scale = VectorFromString(scale.value());
        }
        if (pugi::xml_attribute color = child.attribute("color")) {
            // 0xRRGGBB; the highest byte is ignored and the colour is opaque.
            auto rgb = static_cast<std::uint32_t>(ToInt(color.value()));
            state.Color =
                Graphics::Color(static_cast<int>((rgb >> 16) & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                                static_cast<int>(rgb & 0xFFu), 255);
        }
        if (pugi::xml_attribute ratio = child.attribute("colorRatio")) {
            state.ColorRatio = ToSingle(ratio.value());
        }
        if (pugi::xml_attribute visible = child.attribute("visible")) {
            state.Visible = Numbers::ParseBoolean(visible.value());
        }
        // The state order follows the frame's child elements, duplicates included.
        states.push_back(std::move(state));
    });
    return states;
}

}  // namespace Pelmora2D::Content
