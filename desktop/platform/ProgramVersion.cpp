/*
 * Gives the build's version text, or a fallback when the build defines none.
 */
#include "desktop/platform/ProgramVersion.h"

namespace Velvane::Desktop::Platform {

std::string_view ProgramVersion() noexcept {
#ifdef VELVANE_VERSION_TEXT
    return VELVANE_VERSION_TEXT;
#else
    return "unknown";
#endif
}

}  // namespace Velvane::Desktop::Platform
