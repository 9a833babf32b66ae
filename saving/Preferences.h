#pragma once

#include <filesystem>
#include <memory>

#include "saving/IPreferenceStore.h"
#include "saving/PreferenceFile.h"
#include "saving/PreferenceSet.h"

namespace Velvane::Saving {

// The process-wide preference files: the save folder of this run with "Velvane_preferences.json"
// (settings, window placement) and "Velvane_gamesave.json" (progress). Made on first use over the
// operating system's files and folders. Main thread only.
class Preferences {
public:
    Preferences() = delete;

    // Chosen on the first call (SaveFolder::Choose), fixed for the rest of the run.
    static const std::filesystem::path& SaveDirectory();
    static IPreferenceStore& Store();
    static PreferenceFile& PreferencesFile();
    static PreferenceFile& ProgressFile();

    static bool SaveRequested();
    // True asks the next Update to write the changed files; a caller sets it after a change it
    // wants kept.
    static void SetSaveRequested(bool requested);

    // Loads both files; once, when the progress store is first created.
    static void Load();
    // After every application update with false, at exit with true.
    static void Update(bool force);

    static PreferenceSet& Current();
    // Puts another set in place (tests); null makes a new one over the operating system on next
    // use. Returns the one it replaced.
    static std::unique_ptr<PreferenceSet> Replace(std::unique_ptr<PreferenceSet> set);

    // A set over the operating system's files, its save folder chosen from the system folders.
    static std::unique_ptr<PreferenceSet> CreateForOperatingSystem();
};

}  // namespace Velvane::Saving
