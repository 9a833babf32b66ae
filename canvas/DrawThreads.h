#pragma once

#include <memory>

// Worker threads that canvases draw on: a frame's calls are replayed over horizontal bands of the
// target at once, one band per worker, so a frame takes every core. Made once (threads are not
// started per frame) and shared by whichever canvas is handed it; a canvas uses it between
// SetDrawThreads and the next pixel read or Flush, never two canvases at the same moment.
namespace Velvane::Gfx {

class DrawThreads {
public:
    static constexpr int kMaxThreads = 16;

    // The processor's hardware threads, at least 1 and at most kMaxThreads.
    static int DefaultCount() noexcept;

    // threads is clamped to 1..kMaxThreads; the calling thread draws a band too, so threads - 1
    // workers are started.
    explicit DrawThreads(int threads = DefaultCount());
    // Stops and joins the workers.
    ~DrawThreads();
    DrawThreads(const DrawThreads&) = delete;
    DrawThreads& operator=(const DrawThreads&) = delete;

    int Count() const noexcept { return count_; }

private:
    int count_ = 1;
};

}  // namespace Velvane::Gfx
