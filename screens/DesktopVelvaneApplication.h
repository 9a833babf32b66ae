#pragma once

#include "screens/VelvaneApplication.h"

namespace Velvane::Screens {

// The application object of the desktop program: the first play screen of a run is entered afresh,
// and the player's saved full-screen choice stands.
class DesktopVelvaneApplication : public VelvaneApplication {
public:
    DesktopVelvaneApplication();
};

}  // namespace Velvane::Screens
