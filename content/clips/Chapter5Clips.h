/*
 * Declares the three generated composites of the chapter5 section, each animating one sprite part
 * that is reached as index 0 of its table row.
 */
#pragma once

#include <memory>
#include <string_view>

#include "content/clips/GeneratedClip.h"

// The generated clips of the "chapter5" section: the grass tufts of the fifth chapter.
namespace Velvane::Content::Clips {

class McBaloonGrassAll final : public GeneratedClip {
public:
    // Chapter5 precedes newFriend in the catalog search, so this composite is what a lookup of
    // McBaloonGrassAll makes, not newFriend's movie clip.
    static constexpr std::string_view ClassId = "chapter5/McBaloonGrassAll";

    McBaloonGrassAll() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5244430() const { return Part<Sprite>(0); }
};

class McBaloonTailEnd final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "chapter5/McBaloonTailEnd";

    McBaloonTailEnd() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5244474() const { return Part<Sprite>(0); }
};

class McRotatorGrassAll final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "chapter5/McRotatorGrassAll";

    McRotatorGrassAll() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5244712() const { return Part<Sprite>(0); }
};

}  // namespace Velvane::Content::Clips
