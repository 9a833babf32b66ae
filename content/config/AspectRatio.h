#pragma once

#include <array>
#include <string>

namespace Velvane::Content {

// A screen shape the game is laid out for: its name names the folder of its level files (none for
// the empty name), its value is width / height.
struct AspectRatio {
    std::string Name;
    float Value = 0;

    // The supported shapes, narrowest first: "4X3" (64/45, a little wider than 4:3), "" (5/3) and
    // "16X9" (16/9). The application object picks the first that is wide enough for the canvas, so
    // the order matters.
    static const std::array<AspectRatio, 3>& Aspects();
    // The unnamed entry, whose level files lie directly in "Levels/".
    static const AspectRatio& Default();
    // "16X9": the widest shape the content fills; wider canvases get side bars.
    static const AspectRatio& Widest();

    friend bool operator==(const AspectRatio&, const AspectRatio&) = default;
};

}  // namespace Velvane::Content
