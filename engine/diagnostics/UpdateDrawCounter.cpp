#include "engine/diagnostics/UpdateDrawCounter.h"

namespace Pelmora2D::Diagnostics {

// Counts the frame and its step; once window frames have passed, CalculateFps closes the window
// and resets both sums.
void FpsCounter::Update(float dt) {
    ++framesCounted_;
    timeCounted_ += dt;
    if (framesCounted_ >= window_) {
        CalculateFps();
    }
}

void FpsCounter::CalculateFps() {
    // The rate is the window's frame count over their summed time: a window of 60 frames over 0.5
    // s gives 120.
    fps_ = static_cast<float>(window_) / timeCounted_;
    framesCounted_ = 0;
    timeCounted_ = 0;
}

UpdateDrawCounter::~UpdateDrawCounter() {
    // Clears the static pointer only when it points at this counter, so another active counter
    // stays registered.
    if (active_ == this) {
        active_ = nullptr;
    }
}

float UpdateDrawCounter::Elapsed() const {
    return std::chrono::duration<float>(Clock::now() - start_).count();
}

void UpdateDrawCounter::EndUpdate() {
    float t = Elapsed();
    updateTime_ += t;
    sum100Update_ += t;
    // A rolling sum over every 100 updates, apart from the fps window: it is published on the
    // 100th call, then restarted.
    if (++count100Update_ == 100) {
        last100Update_ = sum100Update_;
        sum100Update_ = 0;
        count100Update_ = 0;
    }
}

void UpdateDrawCounter::EndDraw() {
    float t = Elapsed();
    drawTime_ += t;
    sum100Draw_ += t;
    if (++count100Draw_ == 100) {
        last100Draw_ = sum100Draw_;
        sum100Draw_ = 0;
        count100Draw_ = 0;
    }
}

void UpdateDrawCounter::CalculateFps() {
    // The base computes the rate first; the running times are copied to the last-window fields
    // before everything is zeroed.
    FpsCounter::CalculateFps();
    lastDrawTime_ = drawTime_;
    lastUpdateTime_ = updateTime_;
    drawTime_ = 0;
    updateTime_ = 0;
    drawCalls_ = 0;
    triangles_ = 0;
    updatedNodes_ = 0;
    drawnNodes_ = 0;
}

}  // namespace Pelmora2D::Diagnostics
