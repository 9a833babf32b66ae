#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/visual/text/FontRegistry.h"
#include "tests/engine/core/GameFixtures.h"
#include "tests/engine/visual/text/FreeTypeReference.h"

namespace Pelmora2D::Visual::Text::Testing {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A face that only says whether it was disposed and which bytes it was made from: 0.8 x size
// above the baseline, 0.2 x size below, 0.5 x size per byte of text.
class TestFace : public Graphics::IFontFace {
public:
    explicit TestFace(std::string bytes) : Bytes(std::move(bytes)) {}
    Graphics::FontMetrics GetMetrics(float size) override { return {-0.8f * size, 0.2f * size}; }
    float MeasureText(std::string_view text, float size) override {
        return 0.5f * size * static_cast<float>(text.size());
    }
    void Dispose() override { ++DisposeCount; }
    bool IsDisposed() const override { return DisposeCount > 0; }

    std::string Bytes;
    int DisposeCount = 0;
};

// A factory of TestFaces from whatever bytes it is given.
inline FontFaceFactory TestFaceFactory() {
    return [](std::istream* stream) -> std::shared_ptr<Graphics::IFontFace> {
        return std::make_shared<TestFace>(
            std::string(std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>()));
    };
}

// The real renderer's factory (DejaVu through FreeType).
inline FontFaceFactory RendererFactory(Rendering::Skia::SkiaRenderer& renderer) {
    return [&renderer](std::istream* stream) { return renderer.CreateFontFace(stream); };
}

// A fonts folder "fonts" in memory whose registry gives every language DejaVu Sans (scale 1).
inline void AddDejaVuFonts(Pelmora2D::Testing::MemoryFileLoader& files,
                           const std::string& registry = R"({"default": {"file": "DejaVuSans.ttf"}})") {
    files.files["fonts/fonts.json"] = registry;
    files.files["fonts/DejaVuSans.ttf"] = ReadBytes(kDejaVuSans);
}

}  // namespace Pelmora2D::Visual::Text::Testing
