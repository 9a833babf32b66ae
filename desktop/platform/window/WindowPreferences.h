#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "desktop/platform/window/WindowPlacement.h"

namespace Velvane::Saving {
class PreferenceFile;
}

namespace Velvane::Desktop::Platform {

// The window's placement in the preferences file.
class WindowPreferences {
public:
    static constexpr std::string_view WidthKey = "PREFS_WINDOW_WIDTH";
    static constexpr std::string_view HeightKey = "PREFS_WINDOW_HEIGHT";
    static constexpr std::string_view MaximizedKey = "PREFS_WINDOW_MAXIMIZED";
    static constexpr std::string_view FullScreenKey = "PREFS_WINDOW_FULLSCREEN";

    // Over the run's preferences file; a save is asked of the run's preferences.
    WindowPreferences();
    // Over a given file; requestSave asks for it to be written (tests).
    WindowPreferences(Saving::PreferenceFile& file, std::function<void()> requestSave);

    // The placement (width and height 0 and not maximized when absent) and the full-screen wish
    // (true when absent: a first start opens full screen).
    std::pair<WindowPlacement, bool> Read() const;

    // Writes the four values and asks for a save, unless all four are stored with exactly these
    // values already. The write itself waits for the game update that follows.
    void Save(const WindowPlacement& placement, bool fullScreen);

private:
    Saving::PreferenceFile* file_;
    std::function<void()> requestSave_;
};

}  // namespace Velvane::Desktop::Platform
