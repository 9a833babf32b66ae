/*
 * Checks that the process-wide UserData store reads the preference and progress files from the
 * folder of the installed preference set on first access, and keeps what it read afterwards. The
 * test swaps in a preference set rooted in a temporary folder and puts the previous set back at
 * the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/UserData.h"
#include "saving/LocalFileSystem.h"
#include "saving/Preferences.h"
#include "tests/saving/Files.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay {
namespace {

namespace fs = std::filesystem;

// The store is process-wide, so one test sees its creation.
TEST(UserDataTest, FirstAccessLoadsBothPreferenceFilesOnce) {
    Testing::TempFolder temp;
    fs::path folder = fs::path(temp.Path()) / "Velvane_SaveData";
    Testing::WriteAll(folder / "Velvane_preferences.json", R"({"SOUND_ON": false})");
    Testing::WriteAll(folder / "Velvane_gamesave.json", R"({"UNLOCKED_CHAPTERS": 4})");
    // The set takes its folder from the first lambda and gets a function that always returns 0;
    // Replace hands back the set it displaces so that it can be restored below.
    auto previous = Saving::Preferences::Replace(std::make_unique<Saving::PreferenceSet>(
        std::make_shared<Saving::LocalFileSystem>(), [folder] { return folder; },
        [] { return std::int64_t{0}; }));

    UserData& data = UserData::Instance();
    EXPECT_FALSE(data.PreferencesFile().GetBool("SOUND_ON", true));
    EXPECT_EQ(data.ProgressFile().GetInt("UNLOCKED_CHAPTERS", 1), 4);

    // Later accesses neither make a new store nor load again.
    Testing::WriteAll(folder / "Velvane_gamesave.json", R"({"UNLOCKED_CHAPTERS": 7})");
    EXPECT_EQ(&UserData::Instance(), &data);
    // The file now holds 7, so reading 4 shows the store did not load it again.
    EXPECT_EQ(UserData::Instance().ProgressFile().GetInt("UNLOCKED_CHAPTERS", 1), 4);
    // The store's preferences file is the very object the preference set hands out, so both see
    // the same values.
    EXPECT_EQ(&data.PreferencesFile(), &Saving::Preferences::PreferencesFile());

    // Restoring the displaced set keeps this temporary folder from leaking into later tests.
    Saving::Preferences::Replace(std::move(previous));
}

}  // namespace
}  // namespace Velvane::Gameplay
