#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/platform/graphics/BackendSelector.h"
#include "desktop/platform/graphics/GraphicsBackendKind.h"
#include "desktop/platform/graphics/GraphicsSelection.h"

namespace Velvane::Desktop::Platform::Graphics {

// Between two frames, puts a new presentation device in place of a lost one, made and checked as at
// start-up, the lost kind being retried before the others. Counts the losses since the last drawn
// frame (the runner gives graphics up when devices keep being lost without one) and the
// replacements made. One per run; main thread only.
class GraphicsRecoveryCoordinator {
public:
    // Losses in a row the runner replaces; the next one without a drawn frame in between abandons.
    static constexpr std::int32_t MaxLossesInARow = 4;

    // The platform's candidate order applies unless a kind was forced.
    GraphicsRecoveryCoordinator(std::string platform, std::optional<GraphicsBackendKind> forced);

    // The kinds to try after losing one: the forced kind alone; otherwise the lost kind, then the
    // platform's order without it.
    std::vector<GraphicsBackendKind> OrderAfter(GraphicsBackendKind lost) const;

    // Releases the lost selection's device and window (a failure there is kept, never stops the
    // replacement) and selects a new device in OrderAfter's order, without a rejection callback, so
    // the blame marker stays as it was. When no candidate passes:
    // GraphicsRecoveryFailedException with the order and the selection's aggregate failure (joined
    // by the release failure, when there was one). Other failures propagate unchanged.
    GraphicsSelection Recover(GraphicsSelection& lost, const BackendSelector::CreateFunction& create,
                              const BackendSelector::ValidateFunction& validate);

    std::int32_t LossesInARow() const noexcept { return lossesInARow_; }
    // One more loss since the last drawn frame; the new count.
    std::int32_t AddLoss() noexcept { return ++lossesInARow_; }
    // A frame was drawn.
    void ResetLosses() noexcept { lossesInARow_ = 0; }
    std::int32_t Recoveries() const noexcept { return recoveries_; }

private:
    std::string platform_;
    std::optional<GraphicsBackendKind> forced_;
    std::int32_t lossesInARow_ = 0;
    std::int32_t recoveries_ = 0;
};

}  // namespace Velvane::Desktop::Platform::Graphics
