/*
 * Replaces a lost device. It releases the lost one, then tries back-ends in order, starting with
 * the lost kind unless a kind was forced. A failure while releasing does not stop the attempts; it
 * is carried along and joins the collected failures only when no back-end works. Recoveries are
 * counted only when one succeeds.
 */
#include "desktop/platform/graphics/GraphicsRecoveryCoordinator.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "desktop/platform/graphics/GraphicsRecoveryFailedException.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

namespace {

// Joins kind names with ", ": Vulkan then OpenGL gives "Vulkan, OpenGL", and an empty list gives
// "".
std::string TriedText(const std::vector<GraphicsBackendKind>& tried) {
    std::string text;
    for (std::size_t i = 0; i < tried.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += ToString(tried[i]);
    }
    return text;
}

}  // namespace

GraphicsRecoveryFailedException::GraphicsRecoveryFailedException(std::vector<GraphicsBackendKind> tried,
                                                                 std::exception_ptr inner)
    : Exception("No renderer replaced the lost device (tried " + TriedText(tried) + ")."),
      tried_(std::move(tried)),
      inner_(std::move(inner)) {}

GraphicsRecoveryCoordinator::GraphicsRecoveryCoordinator(std::string platform,
                                                         std::optional<GraphicsBackendKind> forced)
    : platform_(std::move(platform)), forced_(forced) {}

std::vector<GraphicsBackendKind> GraphicsRecoveryCoordinator::OrderAfter(GraphicsBackendKind lost) const {
    if (forced_) {
        // A forced kind is the only candidate, even when it differs from the lost kind.
        return {*forced_};
    }
    // The lost kind comes first, then the platform's preference order without a second copy of it.
    // For example, lost OpenGL with a preference of Vulkan, OpenGL, Software gives OpenGL, Vulkan,
    // Software.
    std::vector<GraphicsBackendKind> order{lost};
    for (GraphicsBackendKind kind : BackendSelector::PreferenceOrder(platform_, std::nullopt)) {
        if (kind != lost) {
            order.push_back(kind);
        }
    }
    return order;
}

GraphicsSelection GraphicsRecoveryCoordinator::Recover(GraphicsSelection& lost,
                                                       const BackendSelector::CreateFunction& create,
                                                       const BackendSelector::ValidateFunction& validate) {
    // The order is worked out before Dispose because it reads the lost selection's kind.
    std::vector<GraphicsBackendKind> order = OrderAfter(lost.Kind());
    std::exception_ptr releaseFailure;
    // Any release failure is caught so that a replacement is still tried.
    try {
        lost.Dispose();
    } catch (...) {
        releaseFailure = std::current_exception();
    }
    try {
        GraphicsSelection selection = BackendSelector::Attempt(order, create, validate);
        // Counted only after Attempt returned a working selection.
        ++recoveries_;
        return selection;
    } catch (const Pelmora2D::AggregateException& none) {
        std::exception_ptr inner = std::current_exception();
        if (releaseFailure) {
            std::vector<std::exception_ptr> failures = none.InnerExceptions();
            // The release failure goes last, after the candidates' failures in the order Attempt
            // collected them.
            failures.push_back(releaseFailure);
            inner =
                std::make_exception_ptr(Pelmora2D::AggregateException(none.Message(), std::move(failures)));
        }
        throw GraphicsRecoveryFailedException(std::move(order), std::move(inner));
    }
}

}  // namespace Velvane::Desktop::Platform::Graphics
