/*
 * Implements the stored-image check: with the update variable set it only rewrites the PNG;
 * otherwise it decodes the stored image, checks its size, sends the actual pixels through a PNG
 * encode and decode so both sides carry the same alpha conversion, then compares channel by
 * channel against the tolerance and, on failure, writes the actual and difference images for
 * inspection.
 */
#include "tests/support/GoldenImage.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "canvas/codec/Png.h"

namespace Velvane::Testing {

namespace fs = std::filesystem;

namespace {

bool WritePng(const fs::path& path, const Gfx::PixmapView& pixels) {
    std::vector<std::uint8_t> bytes;
    if (!Gfx::EncodePng(pixels, &bytes)) {
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream state after the write reports whether the file could be opened and written; an
    // encode failure has already returned false above.
    return static_cast<bool>(out);
}

bool DecodePng(const std::vector<std::uint8_t>& bytes, Gfx::Bitmap* out) {
    auto codec = Gfx::PngCodec::Open(bytes);
    return codec != nullptr && codec->Decode(out);
}

// Returns the largest absolute difference among the four 8-bit channels of two packed pixels,
// whatever their channel order; e.g. 0xFF102030 against 0xFF10202A differ by 6 in the lowest byte,
// so the result is 6.
int ChannelDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        largest = std::max(largest, d < 0 ? -d : d);
    }
    return largest;
}

}  // namespace

::testing::AssertionResult MatchesGoldenImage(const Gfx::PixmapView& actual, const fs::path& golden,
                                              int tolerance) {
    const char* update = std::getenv("VELVANE_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites; any other value, or none, compares as usual.
    if (update != nullptr && std::string(update) == "1") {
        if (!WritePng(golden, actual)) {
            return ::testing::AssertionFailure() << "could not write " << golden;
        }
        // Succeeds with a message naming the rewritten file.
        return ::testing::AssertionSuccess() << "rewrote " << golden;
    }

    std::ifstream in(golden, std::ios::binary);
    if (!in) {
        return ::testing::AssertionFailure()
               << "missing " << golden << " (VELVANE_UPDATE_GOLDEN=1 creates it)";
    }
    const std::vector<std::uint8_t> goldenBytes(std::istreambuf_iterator<char>(in), {});
    Gfx::Bitmap expected;
    if (!DecodePng(goldenBytes, &expected)) {
        return ::testing::AssertionFailure() << "cannot decode " << golden;
    }
    // The size is checked before the actual pixels are encoded, so the loop below can index both
    // images by the actual size.
    if (expected.Width() != actual.width || expected.Height() != actual.height) {
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", stored "
                                             << expected.Width() << "x" << expected.Height();
    }
    std::vector<std::uint8_t> actualBytes;
    Gfx::Bitmap roundTripped;
    // The actual pixels are round-tripped because the stored PNG went through the same conversion
    // when written; comparing the raw premultiplied pixels would flag pixels that differ only by
    // that conversion.
    if (!Gfx::EncodePng(actual, &actualBytes) || !DecodePng(actualBytes, &roundTripped)) {
        return ::testing::AssertionFailure() << "cannot encode the actual image";
    }

    // Each diff pixel is set opaque black when within tolerance and opaque white when not.
    Gfx::Bitmap diff(actual.width, actual.height);
    int differing = 0;
    int largest = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            // The comparison uses the round-tripped pixels, but the file written below on failure
            // holds the original actual pixels.
            const int d = ChannelDifference(roundTripped.PixelAt(x, y), expected.PixelAt(x, y));
            largest = std::max(largest, d);
            // e.g. with tolerance 2, a largest channel difference of 2 passes and 3 counts as
            // differing.
            const bool same = d <= tolerance;
            differing += same ? 0 : 1;
            reinterpret_cast<std::uint32_t*>(diff.Pixels())[static_cast<std::size_t>(y) * actual.width + x] =
                same ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    const fs::path folder = fs::current_path() / "golden-failures";
    std::error_code error;
    // The error_code overload keeps a failure to create the folder from throwing; the writes below
    // then fail with their results ignored, and the mismatch is still reported.
    fs::create_directories(folder, error);
    // stem drops folder and extension, so "golden/menu.png" gives "menu-actual.png" and
    // "menu-diff.png".
    const std::string name = golden.stem().string();
    WritePng(folder / (name + "-actual.png"), actual);
    WritePng(folder / (name + "-diff.png"), diff.View());
    return ::testing::AssertionFailure()
           << differing << " pixels differ from " << golden << " by more than " << tolerance
           << " (largest difference " << largest << "); see " << folder;
}

}  // namespace Velvane::Testing
