#pragma once

#include "engine/util/Vector.h"

namespace Velvane::Content {

// The design screen: two reference device sizes, the scale between them, and the design size and
// centre that screen layouts and particle falls place things by. All in design units.
class ScreenConstants {
public:
    struct OsSizes {
        static constexpr Pelmora2D::Vector2 First{960, 640};
        static constexpr Pelmora2D::Vector2 Second{800, 480};
    };
    struct Scales {
        // The second size's height over the first's: 0.75.
        static constexpr float Scale = OsSizes::Second.Y / OsSizes::First.Y;
    };

    // The second size divided by the scale: 1066.6666 x 640.
    static constexpr Pelmora2D::Vector2 ScreenSize{OsSizes::Second.X / Scales::Scale,
                                                   OsSizes::Second.Y / Scales::Scale};
    // Half of ScreenSize: 533.3333 x 320.
    static constexpr Pelmora2D::Vector2 ScreenCenter = ScreenSize / 2.0f;
};

}  // namespace Velvane::Content
