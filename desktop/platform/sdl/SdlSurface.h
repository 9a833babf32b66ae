#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Velvane::Desktop::Platform::Sdl {

struct IOStream;
// An image in memory; released by DestroySurface.
struct Surface;

// Pixel formats, with SDL 3's values (the same packed codes as SDL 2's).
using PixelFormat = std::uint32_t;
inline constexpr PixelFormat PixelFormatARGB8888 = 0x16362004;
inline constexpr PixelFormat PixelFormatRGBA8888 = 0x16462004;
inline constexpr PixelFormat PixelFormatABGR8888 = 0x16762004;  // bytes R, G, B, A in memory
inline constexpr PixelFormat PixelFormatBGRA8888 = 0x16862004;
inline constexpr PixelFormat PixelFormatXRGB8888 = 0x16161804;

// What SDL 3 shows of a surface as its fields.
struct SurfaceInfo {
    PixelFormat format = 0;
    int w = 0;
    int h = 0;
    int pitch = 0;
    void* pixels = nullptr;
};

Surface* CreateSurface(int w, int h, PixelFormat format);
void DestroySurface(Surface* surface);
std::optional<SurfaceInfo> GetSurfaceInfo(Surface* surface);

// Reads a BMP image; closes the stream when closeio is set, whatever happens.
Surface* LoadBMP_IO(IOStream* stream, bool closeio);
Surface* LoadBMP(const std::string& path);
bool SaveBMP(Surface* surface, const std::string& path);

}  // namespace Velvane::Desktop::Platform::Sdl
