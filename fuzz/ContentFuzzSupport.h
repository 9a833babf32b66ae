#pragma once

// What the content fuzzers share: files served from memory, a renderer that makes stand-in
// textures, and a check that aborts (a finding) when an invariant breaks.
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/content/ContentFormats.h"
#include "engine/content/ContentServices.h"
#include "engine/content/IFileLoader.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/graphics/IRenderer.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Fuzzing {

inline void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Files by path, from memory.
class MemoryFileLoader : public Pelmora2D::Content::IFileLoader {
public:
    std::unique_ptr<std::istream> OpenFile(const std::string& path) override {
        auto found = Files.find(path);
        if (found == Files.end()) {
            throw Pelmora2D::FileNotFoundException(path);
        }
        return std::make_unique<std::istringstream>(found->second);
    }

    std::map<std::string, std::string> Files;
};

class StandInTexture : public Pelmora2D::Graphics::ITexture {
public:
    int Width() const override { return 1; }
    int Height() const override { return 1; }
    void Dispose() override { disposed_ = true; }
    bool IsDisposed() const override { return disposed_; }

private:
    bool disposed_ = false;
};

// Any image stream becomes a 1 x 1 texture; nothing is drawn.
class StandInRenderer : public Pelmora2D::Graphics::IRenderer {
public:
    std::shared_ptr<Pelmora2D::Graphics::ITexture> CreateTexture(std::istream* /*stream*/) override {
        return std::make_shared<StandInTexture>();
    }
    std::shared_ptr<Pelmora2D::Graphics::IFontFace> CreateFontFace(std::istream* /*stream*/) override {
        return nullptr;
    }
    void DrawTriangles(const Pelmora2D::Graphics::Vertex*, int, const std::uint16_t*, int,
                       const Pelmora2D::Matrix4x4&, const Pelmora2D::Graphics::DrawState&) override {}
    void BeginAlphaMask(std::span<const Pelmora2D::Graphics::Vertex>, Pelmora2D::Graphics::ITexture*,
                        const Pelmora2D::Matrix4x4&) override {}
    void EndAlphaMask() override {}
    void DrawText(Pelmora2D::Graphics::IFontFace*, std::string_view, float, const Pelmora2D::Matrix4x4&,
                  Pelmora2D::Graphics::Color) override {}
    void Dispose() override {}
};

// Memory files, the stand-in renderer and a content manager over them, with an empty root.
struct ContentBench {
    Pelmora2D::Content::ContentServices Services() { return {&Files, &Manager}; }

    MemoryFileLoader Files;
    StandInRenderer Renderer;
    Pelmora2D::Content::PelmoraContentManager Manager{Files, Renderer,
                                                      Pelmora2D::Content::ContentFormats::Default};
};

}  // namespace Velvane::Fuzzing
