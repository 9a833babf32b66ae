#pragma once

#include <memory>
#include <string_view>

#include "content/clips/GeneratedClip.h"

// The generated clips of the "chapter2" section: the black eyeball hit.
namespace Velvane::Content::Clips {

class McEyeBallHitBlack final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "chapter2/McEyeBallHitBlack";

    McEyeBallHitBlack() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance24962() const { return Part<Sprite>(0); }
    std::shared_ptr<Sprite> Instance24968() const { return Part<Sprite>(1); }
};

}  // namespace Velvane::Content::Clips
