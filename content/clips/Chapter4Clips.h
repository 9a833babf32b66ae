#pragma once

#include <memory>
#include <string_view>

#include "content/clips/GeneratedClip.h"

// The generated clips of the "chapter4" section: the white eyeball hit.
namespace Velvane::Content::Clips {

class McEyeBallHitWhite final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "chapter4/McEyeBallHitWhite";

    McEyeBallHitWhite() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5248083() const { return Part<Sprite>(0); }
    std::shared_ptr<Sprite> Instance5248089() const { return Part<Sprite>(1); }
};

}  // namespace Velvane::Content::Clips
