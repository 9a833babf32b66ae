/*
 * Turns the stored failure into text by rethrowing it: empty for none, what() for a
 * std::exception, a fixed text otherwise.
 */
#include "desktop/platform/graphics/RendererFailure.h"

namespace Velvane::Desktop::Platform::Graphics {

std::string RendererFailure::Message() const {
    if (!Failure) {
        return {};
    }
    try {
        std::rethrow_exception(Failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown failure.";
    }
}

}  // namespace Velvane::Desktop::Platform::Graphics
