#include "canvas/DrawThreads.h"

#include <algorithm>
#include <thread>

#include "canvas/Canvas.h"
#include "canvas/detail/TaskPool.h"
#include "canvas/text/GlyphMasks.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace Velvane::Gfx {

int DrawThreads::DefaultCount() noexcept {
    int hardware = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
    // A process held to fewer processors (taskset, a container's CPU set) gets as many threads:
    // more would only wait their turn, spinning between jobs on cores the frame needs.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        hardware = CPU_COUNT(&allowed);
    }
#endif
    return std::clamp(hardware, 1, kMaxThreads);
}

DrawThreads::DrawThreads(int threads) : count_(std::clamp(threads, 1, kMaxThreads)) {
    limits_ = {count_, kMinBandRows, kMinSplitPixels, kPlanPartSize};
    if (count_ > 1) {
        pool_ = std::make_unique<detail::TaskPool>(count_ - 1);
        count_ = pool_->Threads();
        if (count_ == 1) {
            pool_.reset();
        }
    }
    limits_.threads = count_;
}

DrawThreads::~DrawThreads() {
    if (user_ != nullptr) {
        user_->SetDrawThreads(nullptr);  // draws what is held, through Detach
    }
    pool_.reset();  // joins the workers, idle by now
}

void DrawThreads::SetSplitLimits(int minBandRows, double minSplitPixels, int planPartSize) noexcept {
    limits_.minBandRows = std::max(minBandRows, 1);
    limits_.minSplitPixels = minSplitPixels;
    limits_.planPartSize = std::max(planPartSize, 1);
}

void DrawThreads::Attach(Canvas& canvas, const PixmapView& pixels, const bool* abandoned) {
    if (user_ != nullptr && user_ != &canvas) {
        user_->SetDrawThreads(nullptr);  // draws what is held, through Detach
    }
    user_ = &canvas;
    pixels_ = pixels;
    abandoned_ = abandoned;
}

bool DrawThreads::Detach(Canvas& canvas) noexcept {
    if (user_ != &canvas) {
        return true;
    }
    bool drawn = true;
    try {
        Flush(canvas);
    } catch (...) {
        // Flush let go of the held calls: the canvas goes on without threads.
        drawn = false;
    }
    user_ = nullptr;
    pixels_ = {};
    abandoned_ = nullptr;
    return drawn;
}

bool DrawThreads::Hold(Canvas& canvas, const detail::CallRequest& request,
                       const detail::CallSetting& setting) {
    if (pool_ == nullptr) {
        return false;
    }
    if (!held_.Append(request, setting, kMaxHeldBytes)) {
        Flush(canvas);
        if (!held_.Append(request, setting, kMaxHeldBytes)) {
            return false;
        }
    }
    ++counts_.heldCalls;
    return true;
}

void DrawThreads::HoldGlyph(const GlyphMask& mask) {
    if (mask.coverage != nullptr && mask.width > 0 && mask.height > 0) {
        held_.AppendGlyph(mask.left, mask.top, mask.width, mask.height, mask.coverage, mask.rowBytes);
    }
}

void DrawThreads::Flush(Canvas& canvas) {
    if ((held_.Empty() && heldCopy_.pixels == nullptr) || user_ != &canvas) {
        return;
    }
    // Whatever happens, the calls and the copy are let go of: drawn, or lost with the exception.
    struct Release {
        detail::CallRecords& held;
        PixmapView& copy;
        ~Release() {
            held.Clear();
            copy = {};
        }
    } release{held_, heldCopy_};
    if (abandoned_ != nullptr && *abandoned_) {
        return;  // the pixels are gone with the device: nothing is drawn any more
    }
    ++counts_.flushes;
    const bool banded = pool_ != nullptr && plan_.Make(held_, pixels_.width, pixels_.height,
                                                       heldCopy_.pixels != nullptr, limits_, pool_.get());
    counts_.threadedPlans += plan_.PreparedOverThreads() ? 1 : 0;
    if (banded) {
        ++counts_.bandedFlushes;
        counts_.bands += static_cast<long long>(plan_.Bands().size());
    }
    replay_.Draw(pixels_, held_, heldCopy_, banded ? &plan_ : nullptr, pool_.get());
}

void DrawThreads::CopyPixels(const PixmapView& to, const PixmapView& from) {
    const int height = std::min(to.height, from.height);
    // Copying is bound by memory rather than by a core: a few bands a thread are plenty.
    const int bands = std::min(count_ * 2, height / limits_.minBandRows);
    if (pool_ == nullptr || bands < 2 ||
        static_cast<double>(std::min(to.width, from.width)) * height < 4 * limits_.minSplitPixels) {
        CopyPixelRows(to, from, 0, height);
        return;
    }
    pool_->Run(bands, [&](int, int band) {
        const auto rows = static_cast<long long>(height);
        CopyPixelRows(to, from, static_cast<int>(rows * band / bands),
                      static_cast<int>(rows * (band + 1) / bands));
    });
}

void DrawThreads::CopyBeforeHeld(const PixmapView& from) {
    if (pool_ == nullptr) {
        CopyPixels(pixels_, from);
        return;
    }
    held_.Clear();  // overwritten by the copy
    heldCopy_ = from;
}

}  // namespace Velvane::Gfx
