#pragma once

#include <cstdint>
#include <string>

#include "desktop/platform/sdl/SdlSurface.h"
#include "desktop/platform/sdl/SdlVideo.h"

namespace Velvane::Desktop::Platform::Sdl {

// SDL's 2D renderer of a window and its textures.
struct Renderer;
struct Texture;

enum class TextureAccess : int { Static = 0, Streaming = 1, Target = 2 };
enum class BlendMode : std::uint32_t { None = 0, Blend = 1, Add = 2, Mod = 4, Mul = 8 };

// The renderer named ("software", "opengl", ...; empty: SDL's choice). Null on failure.
Renderer* CreateRenderer(Window* window, const std::string& name);
void DestroyRenderer(Renderer* renderer);
std::string GetRendererName(Renderer* renderer);
bool GetRenderOutputSize(Renderer* renderer, int* w, int* h);

Texture* CreateTexture(Renderer* renderer, PixelFormat format, TextureAccess access, int w, int h);
void DestroyTexture(Texture* texture);
bool SetTextureBlendMode(Texture* texture, BlendMode mode);
// Replaces the pixels of rect (null: all) with rows of pitch bytes.
bool UpdateTexture(Texture* texture, const Rect* rect, const void* pixels, int pitch);

bool SetRenderDrawColor(Renderer* renderer, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
bool RenderClear(Renderer* renderer);
// Copies src of the texture (null: all) onto dst of the target (null: all).
bool RenderTexture(Renderer* renderer, Texture* texture, const FRect* src, const FRect* dst);
bool RenderPresent(Renderer* renderer);
// The pixels of rect (null: the whole target) as a new ABGR8888 surface; null on failure.
Surface* RenderReadPixels(Renderer* renderer, const Rect* rect);

}  // namespace Velvane::Desktop::Platform::Sdl
