#pragma once

#include <memory>
#include <string_view>

#include "content/clips/GeneratedClip.h"

// The generated clips of the "chapter4Backgrounds" section: the backgrounds of the fourth chapter.
namespace Velvane::Content::Clips {

class McBackgroundContent4_5 final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "chapter4Backgrounds/McBackgroundContent4_5";

    McBackgroundContent4_5() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5245629() const { return Part<Sprite>(0); }
};

}  // namespace Velvane::Content::Clips
