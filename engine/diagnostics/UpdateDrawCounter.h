#pragma once

#include <chrono>

namespace Pelmora2D::Diagnostics {

// Frames per second over a window of frames.
class FpsCounter {
public:
    explicit FpsCounter(int window) : window_(window) {}
    virtual ~FpsCounter() = default;

    // Counts one frame of dt seconds; every window frames the rate is computed.
    void Update(float dt);
    float Fps() const noexcept { return fps_; }

protected:
    virtual void CalculateFps();

    int window_;
    int framesCounted_ = 0;
    float timeCounted_ = 0;
    float fps_ = 0;
};

// Per-window frame figures: time spent updating and drawing, draw calls, triangles and nodes
// updated, kept for the running window and the one that just closed. The game object makes one and
// makes it the active counter, which the node passes and the batcher count into.
class UpdateDrawCounter : public FpsCounter {
public:
    using Clock = std::chrono::steady_clock;

    explicit UpdateDrawCounter(int window) : FpsCounter(window) {}
    ~UpdateDrawCounter() override;

    static UpdateDrawCounter* Active() noexcept { return active_; }
    static void SetActive(UpdateDrawCounter* counter) noexcept { active_ = counter; }

    void BeginUpdate() { start_ = Clock::now(); }
    void EndUpdate();
    void BeginDraw() { start_ = Clock::now(); }
    void EndDraw();

    void CountUpdatedNode() noexcept { ++updatedNodes_; }
    void CountDrawnNode() noexcept { ++drawnNodes_; }
    void CountDrawCall(int triangles) noexcept {
        ++drawCalls_;
        triangles_ += triangles;
    }

    int UpdatedNodes() const noexcept { return updatedNodes_; }
    int DrawnNodes() const noexcept { return drawnNodes_; }
    int DrawCalls() const noexcept { return drawCalls_; }
    int Triangles() const noexcept { return triangles_; }
    float LastWindowUpdateTime() const noexcept { return lastUpdateTime_; }
    float LastWindowDrawTime() const noexcept { return lastDrawTime_; }
    // Sums of the last 100 updates and 100 draws, in seconds.
    float Last100UpdatesTime() const noexcept { return last100Update_; }
    float Last100DrawsTime() const noexcept { return last100Draw_; }

protected:
    void CalculateFps() override;

private:
    float Elapsed() const;

    static inline UpdateDrawCounter* active_ = nullptr;

    Clock::time_point start_{};
    float updateTime_ = 0;
    float drawTime_ = 0;
    float lastUpdateTime_ = 0;
    float lastDrawTime_ = 0;
    float sum100Update_ = 0;
    float sum100Draw_ = 0;
    int count100Update_ = 0;
    int count100Draw_ = 0;
    float last100Update_ = 0;
    float last100Draw_ = 0;
    int updatedNodes_ = 0;
    int drawnNodes_ = 0;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace Pelmora2D::Diagnostics
