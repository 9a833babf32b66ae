#pragma once

#include <array>
#include <string_view>

namespace Velvane::Content {

// The pictures of the "loading" folder that the splash shows by art name ("loading/" + name): the
// maker's logo and the headphones of the closing notice. No catalog section names this folder, so
// the content generator draws one sprite for each name here.
struct LoadingArt {
    static constexpr std::string_view Folder = "loading";
    static constexpr std::string_view Logo = "McPelmoraLogo";
    static constexpr std::string_view Headphones = "McHeadphones";
    static constexpr std::array<std::string_view, 2> Sprites{Logo, Headphones};
};

}  // namespace Velvane::Content
