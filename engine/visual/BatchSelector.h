#pragma once

#include <memory>

#include "engine/graphics/BlendMode.h"
#include "engine/graphics/IRenderer.h"
#include "engine/graphics/SamplerMode.h"
#include "engine/util/Vector.h"
#include "engine/visual/SimpleSpriteBatch.h"

namespace Pelmora2D::Visual {

// The one sprite batcher of the program, the Drawer of every node under the root. Consecutive
// quads that share a texture (by identity), a blend mode and a sampler mode are collected into one
// run and sent to the renderer as one indexed triangle list. A different texture or mode, a node
// drawing on its own (which calls EndDraw first) or the frame's end flushes the run, so the
// tree's draw order is kept exactly.
class BatchSelector {
public:
    // Quads the batch arrays hold before they first grow.
    static constexpr int InitialCapacity = 2048;
    // Indices are 16-bit: a run holding this many quads is submitted before the next is appended.
    static constexpr int MaxQuadsPerRun = 16384;

    // Starts with the game's configured default modes (the standard ones without a game).
    BatchSelector();
    BatchSelector(Graphics::BlendMode blendMode, Graphics::SamplerMode samplerMode) noexcept;

    // The renderer runs go to. Without one set here, the renderer of the game's application
    // controller (looked up at each submission).
    void SetRenderer(Graphics::IRenderer* renderer) noexcept { renderer_ = renderer; }
    Graphics::IRenderer& Renderer() const;

    // Called by every sprite-like node before it draws: a texture or mode different from the
    // current one marks the state changed. Nothing is submitted yet.
    void BeginBatch(Graphics::ITexture* texture, Graphics::BlendMode blendMode, Graphics::SamplerMode samplerMode) noexcept;
    // Called right before a quad is appended: submits the open run when the state changed (or the
    // run is full), and opens a run when none is open.
    void StartDraw();
    // Submits and closes the open run; nothing without one.
    void EndDraw();
    // Closes the open run without submitting it: what a failed frame collected is not carried
    // into the next one.
    void AbandonDraw() noexcept;

    // Set by the root before each frame: the screen size, per-frame counts back to 0, and the
    // texture of the last frame forgotten (the first quad of the frame always opens a new run).
    void StartFrame(Vector2 screenSize) noexcept;

    void IncreaseNodesDrawnCount() noexcept { ++nodesDrawn_; }

    // The batch being filled; exists from the first StartDraw on.
    SimpleSpriteBatch& Batch() noexcept { return *batch_; }
    bool HasBatch() const noexcept { return batch_ != nullptr; }
    bool BatchOpen() const noexcept { return batchOpen_; }
    Vector2 ScreenSize() const noexcept { return screenSize_; }
    void SetScreenSize(Vector2 size) noexcept { screenSize_ = size; }

    // Runs submitted and their triangles since the root last reset them (each frame).
    int DrawCalls() const noexcept { return drawCalls_; }
    int Triangles() const noexcept { return triangles_; }
    // Nodes the draw pass drew; never reset.
    int NodesDrawn() const noexcept { return nodesDrawn_; }

    Graphics::ITexture* CurrentTexture() const noexcept { return texture_; }
    Graphics::BlendMode CurrentBlendMode() const noexcept { return blendMode_; }
    Graphics::SamplerMode CurrentSamplerMode() const noexcept { return samplerMode_; }

private:
    Graphics::IRenderer* renderer_ = nullptr;
    Graphics::ITexture* texture_ = nullptr;
    std::unique_ptr<SimpleSpriteBatch> batch_;
    int drawCalls_ = 0;
    int triangles_ = 0;
    int nodesDrawn_ = 0;
    bool batchOpen_ = false;
    bool stateChanged_ = true;
    Graphics::BlendMode blendMode_;
    Graphics::SamplerMode samplerMode_;
    Vector2 screenSize_;
};

}  // namespace Pelmora2D::Visual
