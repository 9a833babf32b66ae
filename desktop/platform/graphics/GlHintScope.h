#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/platform/graphics/IDisposable.h"

namespace Velvane::Desktop::Platform::Graphics {

// SDL hint changes that are undone together: each Set remembers the hint's previous value, and
// Dispose restores them from the last change to the first (a hint that had no value goes back to
// SDL's default). Devices keep one while they need their hints set.
class GlHintScope final : public IDisposable {
public:
    GlHintScope() = default;
    GlHintScope(const GlHintScope&) = delete;
    GlHintScope& operator=(const GlHintScope&) = delete;

    // After Dispose: ObjectDisposedException; an empty name: ArgumentException ("name"); a hint SDL
    // refuses: InvalidOperationException "SDL would not set the hint '<name>': <SDL's error>", and
    // nothing is recorded.
    void Set(std::string_view name, std::string_view value);

    void Dispose() override;
    bool IsDisposed() const noexcept { return disposed_; }

    // (hint, previous value) in the order set.
    const std::vector<std::pair<std::string, std::optional<std::string>>>& Changes() const noexcept {
        return changes_;
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> changes_;
    bool disposed_ = false;
};

}  // namespace Velvane::Desktop::Platform::Graphics
