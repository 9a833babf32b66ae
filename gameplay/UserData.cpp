/*
 * A single process-wide store whose construction loads both preference files; its accessors
 * forward to the two loaded files in Saving::Preferences.
 */
#include "gameplay/UserData.h"

#include "saving/Preferences.h"

namespace Velvane::Gameplay {

UserData& UserData::Instance() {
    static UserData instance;
    return instance;
}

UserData::UserData() {
    // Runs once, on the first Instance call.
    Saving::Preferences::Load();
}

Saving::PreferenceFile& UserData::PreferencesFile() {
    return Saving::Preferences::PreferencesFile();
}

Saving::PreferenceFile& UserData::ProgressFile() {
    return Saving::Preferences::ProgressFile();
}

}  // namespace Velvane::Gameplay
