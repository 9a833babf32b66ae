#pragma once

// How a source colour s combines with the destination d (both premultiplied, channels 0..1).
namespace Velvane::Gfx {

enum class BlendMode {
    SrcOver,   // s + d * (1 - sa)
    Plus,      // min(s + d, 1) per channel
    DstIn,     // d * sa: keeps the destination in proportion to the source's alpha
    Modulate,  // s * d per channel (alpha too)
};

}  // namespace Velvane::Gfx
