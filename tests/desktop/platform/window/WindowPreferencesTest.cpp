/*
 * Checks how WindowPreferences reads and saves the window's size, maximized flag and full-screen
 * choice through a PreferenceFile, and when it calls the write-request callback given to its
 * constructor.
 */
#include <gtest/gtest.h>

#include "desktop/platform/window/WindowPreferences.h"
#include "saving/PreferenceFile.h"

namespace Velvane::Desktop::Platform {
namespace {

TEST(WindowPreferencesTest, AFirstStartIsFullScreenWithNoStoredSize) {
    Saving::PreferenceFile file("Velvane_preferences.json");
    WindowPreferences preferences(file, [] {});
    // A PreferenceFile with nothing stored yet gives a zero size, so the window size is left to be
    // chosen later.
    auto [placement, fullScreen] = preferences.Read();
    EXPECT_EQ(placement.Width, 0);
    EXPECT_EQ(placement.Height, 0);
    EXPECT_FALSE(placement.Maximized);
    EXPECT_TRUE(fullScreen);
}

TEST(WindowPreferencesTest, SavesAndAsksForAWriteOnlyWhenAValueDiffers) {
    Saving::PreferenceFile file("Velvane_preferences.json");
    int requests = 0;
    WindowPreferences preferences(file, [&requests] { ++requests; });
    WindowPlacement placement{1024, 576, false, true};

    // All four keys are new here, so one Save sets them all and asks for a single write; the JSON
    // lists the keys in sorted order.
    preferences.Save(placement, false);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(file.ToJson(),
              "{\n  \"PREFS_WINDOW_FULLSCREEN\": false,\n  \"PREFS_WINDOW_HEIGHT\": 576,\n"
              "  \"PREFS_WINDOW_MAXIMIZED\": true,\n  \"PREFS_WINDOW_WIDTH\": 1024\n}");
    // Clearing the dirty flag lets the next step show that an identical Save marks nothing and
    // requests nothing.
    file.SetDirty(false);

    preferences.Save(placement, false);
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(file.Dirty());

    // Only the full-screen flag differs, and that alone is enough for a second request.
    preferences.Save(placement, true);
    EXPECT_EQ(requests, 2);
    auto [read, fullScreen] = preferences.Read();
    EXPECT_EQ(read.Width, 1024);
    EXPECT_TRUE(read.Maximized);
    EXPECT_TRUE(fullScreen);

    // A value stored as another type is not "exactly" the value: it is written again.
    file.SetLong("PREFS_WINDOW_WIDTH", 1024);
    preferences.Save(placement, true);
    EXPECT_EQ(requests, 3);
}

}  // namespace
}  // namespace Velvane::Desktop::Platform
