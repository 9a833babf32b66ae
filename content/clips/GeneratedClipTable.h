#pragma once

#include <span>
#include <string_view>

#include "engine/visual/Node.h"

namespace Velvane::Content::Clips {

enum class PartKind {
    Sprite,     // a sprite of the art path's sprite data
    MovieClip,  // a movie clip of the art path's frames
    Clip,       // a nested generated clip; the source is its id
};

// One named part of a generated clip.
struct ClipPart {
    std::string_view Name;
    PartKind Kind;
    // The art path of a sprite or movie clip, or the nested clip's id.
    std::string_view Source;
};

// One generated clip class.
struct GeneratedClipInfo {
    std::string_view Id;  // "section/ClassName"
    std::span<const ClipPart> Parts;
    // A new, complete instance of the class.
    Pelmora2D::Visual::NodePtr (*Create)();
};

// The 27 generated clip classes with their parts, read by the clips themselves, by the clip
// catalog for its composite entries and by the sample content generator for their timelines.
class GeneratedClipTable {
public:
    GeneratedClipTable() = delete;

    static std::span<const GeneratedClipInfo> All() noexcept;
    // The class of the id, or null.
    static const GeneratedClipInfo* Find(std::string_view id) noexcept;
    // The class of the id; a KeyNotFoundException naming the id when there is none.
    static const GeneratedClipInfo& Get(std::string_view id);
};

}  // namespace Velvane::Content::Clips
