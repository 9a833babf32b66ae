/*
 * Maps a WindowPlacement and the full-screen wish onto four keys of a preference file, read at
 * start-up and written back on change. The default constructor binds the run's preferences file
 * and asks the run's preferences to save; the other takes any file and callback.
 */
#include "desktop/platform/window/WindowPreferences.h"

#include "saving/PreferenceFile.h"
#include "saving/Preferences.h"

namespace Velvane::Desktop::Platform {

namespace {

// True only when the key exists and its stored value compares equal to value wrapped as a
// PreferenceValue, so a missing key always counts as a change.
template <class T>
bool Holds(const Saving::PreferenceFile& file, std::string_view key, T value) {
    const Saving::PreferenceValue* stored = file.Find(key);
    return stored != nullptr && *stored == Saving::PreferenceValue(value);
}

}  // namespace

WindowPreferences::WindowPreferences()
    : WindowPreferences(Saving::Preferences::PreferencesFile(),
                        [] { Saving::Preferences::SetSaveRequested(true); }) {}

WindowPreferences::WindowPreferences(Saving::PreferenceFile& file, std::function<void()> requestSave)
    : file_(&file), requestSave_(std::move(requestSave)) {}

std::pair<WindowPlacement, bool> WindowPreferences::Read() const {
    WindowPlacement placement;
    placement.Width = file_->GetInt(WidthKey, 0);
    placement.Height = file_->GetInt(HeightKey, 0);
    placement.Maximized = file_->GetBool(MaximizedKey, false);
    return {placement, file_->GetBool(FullScreenKey, true)};
}

void WindowPreferences::Save(const WindowPlacement& placement, bool fullScreen) {
    if (Holds(*file_, WidthKey, std::int32_t{placement.Width}) &&
        Holds(*file_, HeightKey, std::int32_t{placement.Height}) &&
        Holds(*file_, MaximizedKey, placement.Maximized) && Holds(*file_, FullScreenKey, fullScreen)) {
        return;
    }
    file_->SetInt(WidthKey, placement.Width);
    file_->SetInt(HeightKey, placement.Height);
    file_->SetBool(MaximizedKey, placement.Maximized);
    file_->SetBool(FullScreenKey, fullScreen);
    // An empty callback only skips the save request; the four values are still set in the file.
    if (requestSave_) {
        requestSave_();
    }
}

}  // namespace Velvane::Desktop::Platform
