// PngCodec::Open and Decode on arbitrary bytes. Besides memory errors (the sanitizers), a decoded
// image must have the header's size and hold only valid premultiplied pixels, and a small one must
// survive EncodePng and a second decode unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "canvas/codec/Png.h"

using Velvane::Gfx::Bitmap;
using Velvane::Gfx::EncodePng;
using Velvane::Gfx::PngCodec;

namespace {

constexpr long kRoundTripPixelLimit = 1 << 16;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto codec = PngCodec::Open({data, size});
    if (codec == nullptr) {
        return 0;
    }
    Check(codec->Width() > 0 && codec->Height() > 0);
    Check(codec->Width() <= Velvane::Gfx::kMaxPngSide && codec->Height() <= Velvane::Gfx::kMaxPngSide);
    Bitmap bitmap;
    if (!codec->Decode(&bitmap)) {
        Check(bitmap.Empty());
        return 0;
    }
    Check(bitmap.Width() == codec->Width() && bitmap.Height() == codec->Height());
    const std::uint8_t* p = bitmap.Pixels();
    std::size_t bytes = bitmap.RowBytes() * static_cast<std::size_t>(bitmap.Height());
    for (std::size_t i = 0; i < bytes; i += 4) {
        Check(p[i] <= p[i + 3] && p[i + 1] <= p[i + 3] && p[i + 2] <= p[i + 3]);
    }
    if (static_cast<long>(bitmap.Width()) * bitmap.Height() <= kRoundTripPixelLimit) {
        std::vector<std::uint8_t> encoded;
        Check(EncodePng(bitmap.View(), &encoded));
        auto again = PngCodec::Open(encoded);
        Check(again != nullptr);
        Bitmap decoded;
        Check(again->Decode(&decoded));
        Check(std::memcmp(decoded.Pixels(), bitmap.Pixels(), bytes) == 0);
    }
    return 0;
}
