#pragma once

// What a shader shows outside its 0..1 (gradient) or 0..size (image) domain, per axis.
namespace Velvane::Gfx {

enum class TileMode {
    Clamp,   // the edge colour continues
    Repeat,  // the pattern repeats
};

}  // namespace Velvane::Gfx
