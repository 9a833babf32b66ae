#pragma once

#include "saving/PreferenceFile.h"

namespace Velvane::Gameplay {

// The player's progress store, one for the whole process. Creating it loads the preferences file
// and the progress file of the save folder, before any window exists. For now it only hands out
// the two loaded files; the store's own keys (sound switches, unlocked chapters and levels, scores)
// come with the gameplay core.
class UserData {
public:
    // Made on the first call, thread-safely; later calls return the same object.
    static UserData& Instance();

    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    Saving::PreferenceFile& PreferencesFile();
    Saving::PreferenceFile& ProgressFile();

private:
    UserData();
};

}  // namespace Velvane::Gameplay
