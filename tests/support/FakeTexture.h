#pragma once

#include "engine/graphics/IRenderer.h"

namespace Velvane::Testing {

// A texture of a given pixel size (that of the image it stands for) that only knows whether it was
// disposed.
class FakeTexture : public Pelmora2D::Graphics::ITexture {
public:
    FakeTexture(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Dispose() override { disposed_ = true; }
    bool IsDisposed() const override { return disposed_; }

private:
    int width_;
    int height_;
    bool disposed_ = false;
};

}  // namespace Velvane::Testing
