/*
 * Declares the five lights clip classes, each a final GeneratedClip holding a single sprite part
 * read at index 0; their ClassId strings must match their kClips rows in GeneratedClipTable.cpp.
 */
#pragma once

#include <memory>
#include <string_view>

#include "content/clips/GeneratedClip.h"

// The generated clips of the "lights" section: the level lights.
namespace Velvane::Content::Clips {

class McLightView1 final : public GeneratedClip {
public:
    // Passed to the base by the constructor, so every instance carries this id.
    static constexpr std::string_view ClassId = "lights/McLightView1";

    McLightView1() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5230306() const { return Part<Sprite>(0); }
};

class McLightView11 final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "lights/McLightView11";

    McLightView11() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5230326() const { return Part<Sprite>(0); }
};

// In the parts table this sprite uses the same art path as McLightView11's, and McLightView2
// shares McLightView7's.
class McLightView12 final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "lights/McLightView12";

    McLightView12() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5230352() const { return Part<Sprite>(0); }
};

class McLightView2 final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "lights/McLightView2";

    McLightView2() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5230372() const { return Part<Sprite>(0); }
};

class McLightView7 final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "lights/McLightView7";

    McLightView7() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5230392() const { return Part<Sprite>(0); }
};

}  // namespace Velvane::Content::Clips
