/*
 * Batches sprite quads into runs. BeginBatch only records the texture and modes and marks a
 * change. StartDraw flushes the open run when the state changed or the run nears the 16-bit limit,
 * then opens a run. EndDraw submits the run as one indexed triangle draw with the screen matrix
 * and counts it. StartFrame resets the per-frame counts and forces the first quad of a frame to
 * open a fresh run.
 */
#include "engine/visual/BatchSelector.h"

#include "engine/core/Pelmora2DGame.h"
#include "engine/diagnostics/UpdateDrawCounter.h"
#include "engine/visual/MatrixCache.h"

namespace Pelmora2D::Visual {

BatchSelector::BatchSelector()
    : BatchSelector(Pelmora2DGame::DefaultBlendMode(), Pelmora2DGame::DefaultSamplerMode()) {}

BatchSelector::BatchSelector(Graphics::BlendMode blendMode, Graphics::SamplerMode samplerMode) noexcept
    : blendMode_(blendMode), samplerMode_(samplerMode) {}

Graphics::IRenderer& BatchSelector::Renderer() const {
    if (renderer_ != nullptr) {
        return *renderer_;
    }
    return Pelmora2DGame::GameRenderer();
}

void BatchSelector::BeginBatch(Graphics::ITexture* texture, Graphics::BlendMode blendMode,
                               Graphics::SamplerMode samplerMode) noexcept {
    if (texture != texture_ || blendMode != blendMode_ || samplerMode != samplerMode_) {
        stateChanged_ = true;
        texture_ = texture;
        blendMode_ = blendMode;
        samplerMode_ = samplerMode;
    }
}

void BatchSelector::StartDraw() {
    if (stateChanged_) {
        EndDraw();
        stateChanged_ = false;
    } else if (batchOpen_ && batch_->VertexCount > (MaxQuadsPerRun - 1) * 4) {
        // One more quad would take the vertex numbers past 16 bits: submit and go on in a new run.
        EndDraw();
    }
    // With the state unchanged and room left, the quad joins the open run.
    if (batchOpen_) {
        return;
    }
    if (!batch_) {
        // Allocated once and reused by every later run, frame after frame.
        batch_ = std::make_unique<SimpleSpriteBatch>(InitialCapacity);
    }
    batch_->Begin(texture_, screenSize_, blendMode_, samplerMode_);
    batchOpen_ = true;
}

void BatchSelector::EndDraw() {
    if (!batchOpen_) {
        return;
    }
    // Closed first: a renderer failure does not leave the run open for the next frame.
    batchOpen_ = false;
    SimpleSpriteBatch& batch = *batch_;
    const int triangles = batch.IndexCount / 3;
    // Counted before the empty check, so an empty run still counts in DrawCalls but is never sent
    // to the renderer.
    ++drawCalls_;
    triangles_ += triangles;
    if (batch.VertexCount == 0) {
        return;
    }
    Graphics::DrawState state;
    state.Texture = batch.Texture;
    state.Blend = batch.BlendMode;
    state.Sampler = batch.SamplerMode;
    state.Mode = Graphics::ColorMode::Sprite;
    state.Opacity = 1;
    Renderer().DrawTriangles(batch.Vertices.data(), batch.VertexCount, batch.Indices.data(), batch.IndexCount,
                             MatrixCache::GetScreenMatrix(batch.ScreenSize), state);
    if (auto* counter = Diagnostics::UpdateDrawCounter::Active()) {
        counter->CountDrawCall(triangles);
    }
}

void BatchSelector::AbandonDraw() noexcept {
    batchOpen_ = false;
    // EndDraw now does nothing, so the abandoned vertices are never submitted, and the next
    // StartDraw opens a new run with Begin.
    stateChanged_ = true;
}

void BatchSelector::StartFrame(Vector2 screenSize) noexcept {
    screenSize_ = screenSize;
    drawCalls_ = 0;
    triangles_ = 0;
    texture_ = nullptr;
    stateChanged_ = true;
}

}  // namespace Pelmora2D::Visual
