/*
 * Declares the three generated composites of the chapter5Backgrounds section, each with a single
 * sprite part. Each ClassId serves as both its timeline's art path and its node name, and it
 * equals the section/name path the catalog table builds for the symbol.
 */
#pragma once

#include <memory>
#include <string_view>

#include "content/clips/GeneratedClip.h"

// The generated clips of the "chapter5Backgrounds" section: the backgrounds of the fifth chapter.
namespace Velvane::Content::Clips {

class McBackgroundContent5_1 final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "chapter5Backgrounds/McBackgroundContent5_1";

    McBackgroundContent5_1() : GeneratedClip(ClassId) {}

    // Index 0 exists only after Initialize has filled the parts; before that, at() throws
    // std::out_of_range.
    std::shared_ptr<Sprite> Instance5242426() const { return Part<Sprite>(0); }
};

class McBackgroundContent5_2 final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "chapter5Backgrounds/McBackgroundContent5_2";

    McBackgroundContent5_2() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5242434() const { return Part<Sprite>(0); }
};

class McBackgroundContent5_4 final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "chapter5Backgrounds/McBackgroundContent5_4";

    McBackgroundContent5_4() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5242444() const { return Part<Sprite>(0); }
};

}  // namespace Velvane::Content::Clips
