/*
 * Constructs the desktop application, setting the inherited isNewLevel_ flag to true.
 */
#include "screens/DesktopVelvaneApplication.h"

namespace Velvane::Screens {

DesktopVelvaneApplication::DesktopVelvaneApplication() {
    isNewLevel_ = true;
}

}  // namespace Velvane::Screens
