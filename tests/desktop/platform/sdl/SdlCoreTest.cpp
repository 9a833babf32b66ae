/*
 * Tests the SDL adapter's core calls and property sets: main-thread detection, the last-error
 * text, hints whose SDL 3 names also reach an SDL 2 hint or environment variable, and typed
 * property values that convert between types when read. Each test calls the adapter directly. The
 * hint test resets every hint it sets, so later cases and tests start with none set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlProperties.h"

namespace Velvane::Desktop::Platform::Sdl {
namespace {

// IsMainThread must be true on the thread running the test and false on a thread started from it.
// onOther starts true, so a false result can only come from the call.
TEST(SdlCoreTest, OnlyTheMainThreadIsTheMainThread) {
    EXPECT_TRUE(IsMainThread());
    bool onOther = true;
    std::thread other([&] { onOther = IsMainThread(); });
    other.join();
    EXPECT_FALSE(onOther);
}

TEST(SdlCoreTest, ErrorsAreTheLastFailureText) {
    // SetError reports false. The text it stores is what GetError returns until ClearError leaves
    // an empty string.
    EXPECT_FALSE(SetError("the window went away"));
    EXPECT_EQ(GetError(), "the window went away");
    ClearError();
    EXPECT_EQ(GetError(), "");
}

TEST(SdlCoreTest, HintsThatSdl2SpellsDifferentlyReachItsNames) {
    struct Case {
        const char* sdl3;
        const char* environment;  // the variable SDL 2 reads, or null for a hint
        const char* sdl2Hint;
    };
    // Each case names an SDL 3 hint. The second column is the environment variable set alongside
    // it, and the third is the SDL 2 hint that must hold the same value. The value is a library
    // path, but the last two cases store it anyway, since hints keep any string.
    const Case cases[] = {
        {"SDL_EGL_LIBRARY", "SDL_VIDEO_EGL_DRIVER", nullptr},
        {"SDL_OPENGL_LIBRARY", "SDL_VIDEO_GL_DRIVER", nullptr},
        {"SDL_VIDEO_FORCE_EGL", nullptr, "SDL_VIDEO_X11_FORCE_EGL"},
        {"SDL_FRAMEBUFFER_ACCELERATION", nullptr, "SDL_FRAMEBUFFER_ACCELERATION"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdl3);
        ASSERT_TRUE(SetHint(c.sdl3, "angle/libEGL.so"));
        std::string value;
        ASSERT_TRUE(GetHint(c.sdl3, &value));
        EXPECT_EQ(value, "angle/libEGL.so");
        if (c.environment != nullptr) {
            // A missing variable fails here rather than in the string comparison.
            ASSERT_NE(std::getenv(c.environment), nullptr);
            EXPECT_STREQ(std::getenv(c.environment), "angle/libEGL.so");
        } else {
            std::string sdl2Value;
            ASSERT_TRUE(GetHint(c.sdl2Hint, &sdl2Value));
            EXPECT_EQ(sdl2Value, "angle/libEGL.so");
        }
        // Resetting must clear the SDL 3 hint and, for mapped cases, unset the variable, so the
        // next case sees neither.
        ASSERT_TRUE(ResetHint(c.sdl3));
        EXPECT_FALSE(GetHint(c.sdl3, &value));
        if (c.environment != nullptr) {
            EXPECT_EQ(std::getenv(c.environment), nullptr);
        }
    }
    // An empty name fails and leaves a parameter error naming 'name'.
    EXPECT_FALSE(SetHint("", "1"));
    EXPECT_EQ(GetError(), "Parameter 'name' is invalid");
}

TEST(SdlPropertiesTest, ValuesConvertAsSdl3ConvertsThem) {
    PropertiesID props = CreateProperties();
    // 0 is the invalid properties id.
    ASSERT_NE(props, 0u);
    int target = 0;
    EXPECT_TRUE(SetPointerProperty(props, "stream", &target));
    EXPECT_TRUE(SetStringProperty(props, "decoder", "DRFLAC"));
    EXPECT_TRUE(SetNumberProperty(props, "loops", -1));
    EXPECT_TRUE(SetBooleanProperty(props, "closeio", true));
    EXPECT_TRUE(SetFloatProperty(props, "gain", 2.75f));

    EXPECT_EQ(GetPointerProperty(props, "stream", nullptr), &target);
    EXPECT_EQ(GetStringProperty(props, "decoder", ""), "DRFLAC");
    EXPECT_EQ(GetNumberProperty(props, "loops", 0), -1);
    EXPECT_TRUE(GetBooleanProperty(props, "closeio", false));
    // A boolean reads as number 1. Float 2.75 reads as number 2, truncated rather than rounded to
    // 3. Number -1 reads as boolean true and as float -1.0.
    EXPECT_EQ(GetNumberProperty(props, "closeio", 7), 1);
    EXPECT_EQ(GetNumberProperty(props, "gain", 0), 2);
    EXPECT_TRUE(GetBooleanProperty(props, "loops", false));
    EXPECT_EQ(GetFloatProperty(props, "loops", 0), -1.0f);
    // A type that does not convert, or no value: the default.
    EXPECT_EQ(GetNumberProperty(props, "decoder", 5), 5);
    EXPECT_EQ(GetStringProperty(props, "loops", "none"), "none");
    EXPECT_EQ(GetPointerProperty(props, "missing", &target), &target);

    EXPECT_TRUE(SetStringProperty(props, "decoder", nullptr));  // removes it
    EXPECT_FALSE(HasProperty(props, "decoder"));
    // A stored NaN reads as number 0, not as the default 3.
    EXPECT_TRUE(SetFloatProperty(props, "nan", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(GetNumberProperty(props, "nan", 3), 0);

    // After destruction the id is dead: setters fail and getters return the caller's default.
    DestroyProperties(props);
    EXPECT_FALSE(SetNumberProperty(props, "loops", 1));
    EXPECT_EQ(GetNumberProperty(props, "loops", 42), 42);
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Sdl
