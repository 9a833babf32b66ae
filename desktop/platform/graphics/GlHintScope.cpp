/*
 * Sets SDL hints while recording each hint's prior value, and on Dispose restores them in reverse
 * order. A hint set twice therefore ends at the value it had before the first Set.
 */
#include "desktop/platform/graphics/GlHintScope.h"

#include "desktop/platform/sdl/SdlCore.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

void GlHintScope::Set(std::string_view name, std::string_view value) {
    if (disposed_) {
        throw Pelmora2D::ObjectDisposedException(
            "Cannot access a disposed object.\nObject name: 'GlHintScope'.");
    }
    if (name.empty()) {
        throw Pelmora2D::ArgumentException("The value cannot be an empty string.", "name");
    }
    std::string hint(name);
    std::string previous;
    std::optional<std::string> had;
    // The prior value is kept only when GetHint reports one. Otherwise had stays empty, and
    // Dispose resets that hint instead of setting it.
    if (Sdl::GetHint(hint, &previous)) {
        had = std::move(previous);
    }
    if (!Sdl::SetHint(hint, std::string(value))) {
        throw Pelmora2D::InvalidOperationException("SDL would not set the hint '" + hint +
                                                   "': " + Sdl::GetError());
    }
    // A change is recorded only after SDL accepted it, so a refused Set leaves nothing to undo.
    changes_.emplace_back(std::move(hint), std::move(had));
}

void GlHintScope::Dispose() {
    if (disposed_) {
        return;
    }
    // The flag is set before restoring, so a second Dispose returns at once. The results of the
    // restoring calls are not checked.
    disposed_ = true;
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
        if (it->second) {
            Sdl::SetHint(it->first, *it->second);
        } else {
            Sdl::ResetHint(it->first);
        }
    }
    changes_.clear();
}

}  // namespace Velvane::Desktop::Platform::Graphics
