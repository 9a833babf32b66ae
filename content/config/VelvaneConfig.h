#pragma once

#include <utility>

#include "content/config/AspectRatio.h"
#include "engine/util/Vector.h"

namespace Velvane::Content {

// The screen configuration of the run, set once by the application object at start-up (before any
// level loads) and read everywhere else. Until then the aspect ratio has an empty name and the
// value 0, and the root size is (0, 0). Game thread only.
class VelvaneConfig {
public:
    static const Content::AspectRatio& AspectRatio() noexcept { return aspectRatio_; }
    static void SetAspectRatio(Content::AspectRatio value) { aspectRatio_ = std::move(value); }

    // Root view size in design units (not pixels).
    static Pelmora2D::Vector2 RootSize() noexcept { return rootSize_; }
    static void SetRootSize(Pelmora2D::Vector2 value) noexcept { rootSize_ = value; }

    // Where the back button sits: 60 units in from the root's top-right corner, at the time of the
    // read.
    static Pelmora2D::Vector2 BackButtonPosition() noexcept { return rootSize_ - Pelmora2D::Vector2(60, 60); }

private:
    static inline Content::AspectRatio aspectRatio_;
    static inline Pelmora2D::Vector2 rootSize_;
};

}  // namespace Velvane::Content
