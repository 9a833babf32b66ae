/*
 * Checks that a typed log message fills its placeholders in argument order and writes booleans,
 * floats, enums and null text in fixed spellings. It also checks doubled and stray braces, skips
 * all argument formatting when the logger has the level turned off, and gives an event id that
 * depends only on the name. A RecordingLogger captures each entry so the tests can compare level,
 * event name, text and attached failure. The last test calls every EngineLog helper once and
 * matches the captured entries, in the same order, against a table.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/diagnostics/EngineLog.h"
#include "engine/diagnostics/LogMessage.h"
#include "engine/util/Exceptions.h"
#include "tests/support/RecordingLogger.h"

namespace Pelmora2D::Diagnostics {
namespace {

using Velvane::Testing::RecordingLogger;

// Kind has its own ToString overload, so it prints as Vulkan, while Plain has none and must print
// as its underlying value 3.
enum class Kind { OpenGL, Vulkan };
std::string ToString(Kind kind) {
    return kind == Kind::OpenGL ? "OpenGL" : "Vulkan";
}
enum class Plain { A = 3 };

// Counts how often a value is turned into text.
struct Expensive {
    // Bumped by the ToString overload below; tests reset it and read it back to tell whether any
    // argument formatting happened at all.
    inline static int formatted = 0;
};
std::string ToString(const Expensive&) {
    ++Expensive::formatted;
    return "expensive";
}

TEST(LogMessageTest, PlaceholdersAreFilledInOrderWithInvariantTexts) {
    RecordingLogger logger;
    // The placeholder names match no argument name, so filling goes by position: the first
    // argument replaces {Name} and the second {Count}.
    constexpr LogMessage<std::string_view, int> two{LogLevel::Information, "Two", "{Name} has {Count} items"};
    two(logger, "box", -3);
    constexpr LogMessage<bool, float, double> numbers{LogLevel::Debug, "Numbers", "{Flag} {F} {D}"};
    // The expectations below require capitalized True/False, 0.1f printed as 0.1 rather than its
    // widened double digits, and an uppercase exponent for 1e21.
    numbers(logger, true, 0.1f, 1e21);
    numbers(logger, false, 1.5f, -0.25);
    constexpr LogMessage<Kind, Plain, const char*> kinds{LogLevel::Warning, "Kinds",
                                                         "{Renderer}/{Plain}/{Text}"};
    // A null const char* must come out as the text (null).
    kinds(logger, Kind::Vulkan, Plain::A, nullptr);
    // Doubled braces collapse to one literal brace, including the lone }} outside any placeholder,
    // and an opening brace with no close is copied as it stands, so only {Value} is replaced.
    constexpr LogMessage<std::string> braces{LogLevel::Error, "Braces", "{{literal}} {Value} }} {unclosed"};
    braces(logger, std::string("v"));

    auto entries = logger.Entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].Message, "box has -3 items");
    EXPECT_EQ(entries[1].Message, "True 0.1 1E+21");
    EXPECT_EQ(entries[2].Message, "False 1.5 -0.25");
    EXPECT_EQ(entries[3].Message, "Vulkan/3/(null)");
    EXPECT_EQ(entries[4].Message, "{literal} v } {unclosed");
}

TEST(LogMessageTest, ADisabledLevelFormatsNothing) {
    // The logger accepts only Warning and above, so the Information message must return before any
    // argument reaches ToString.
    RecordingLogger logger("c", LogLevel::Warning);
    constexpr LogMessage<Expensive> message{LogLevel::Information, "Cheap", "value {V}"};
    Expensive::formatted = 0;
    message(logger, Expensive{});
    EXPECT_EQ(Expensive::formatted, 0);
    EXPECT_TRUE(logger.Entries().empty());

    constexpr LogMessage<Expensive> warning{LogLevel::Warning, "Costly", "value {V}"};
    warning(logger, Expensive{});
    // One placeholder at an enabled level means exactly one formatting call.
    EXPECT_EQ(Expensive::formatted, 1);
    EXPECT_EQ(logger.Entries().size(), 1u);
}

TEST(LogMessageTest, EventIdsDeriveFromTheName) {
    constexpr LogMessage<> message{LogLevel::Information, "TextureFailed", "x"};
    // static_assert proves the id is a compile-time constant, and EventIdOf below shows it is
    // computed from the name string alone.
    static_assert(message.Event().Id == 682331849);
    EXPECT_EQ(message.Event().Name, "TextureFailed");
    EXPECT_EQ(EventIdOf("AudioLoaded"), 1650273540);
    EXPECT_EQ(EventIdOf("Disposed"), 1605362362);
    EXPECT_EQ(message.Template(), "x");
    EXPECT_EQ(message.Level(), LogLevel::Information);
}

TEST(EngineLogTest, EachMessageHasItsLevelNameTemplateAndFailure) {
    RecordingLogger logger;
    auto failure = std::make_exception_ptr(InvalidDataException("bad bytes"));
    EngineLog::TextureFailed(logger, failure, "Content/Atlas.png");
    EngineLog::AudioLoaded(logger, "song.flac");
    EngineLog::AudioFailed(logger, failure, "pop.wav");
    EngineLog::Initialized(logger, 1280, 720);
    EngineLog::Disposed(logger);
    EngineLog::ResourceFallback(logger, failure, "hero", "_x2");
    EngineLog::ResourceFailed(logger, failure, "hero");

    struct Expected {
        LogLevel level;
        const char* name;
        const char* message;
        bool failure;
    } expected[] = {
        {LogLevel::Error, "TextureFailed", "Could not load texture Content/Atlas.png", true},
        {LogLevel::Information, "AudioLoaded", "Loaded audio song.flac", false},
        {LogLevel::Error, "AudioFailed", "Could not load audio pop.wav", true},
        {LogLevel::Information, "Initialized", "Application initialized: 1280x720", false},
        {LogLevel::Information, "Disposed", "Application disposed", false},
        {LogLevel::Warning, "ResourceFallback", "Resource hero at scale _x2 failed; trying default scale",
         true},
        {LogLevel::Error, "ResourceFailed", "Could not load resource hero", true},
    };
    auto entries = logger.Entries();
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(entries[i].Level, expected[i].level);
        EXPECT_EQ(entries[i].EventName, expected[i].name);
        EXPECT_EQ(entries[i].Message, expected[i].message);
        // The same exception_ptr goes to every failing helper, so identity comparison shows which
        // entries carry it and which do not.
        EXPECT_EQ(entries[i].Failure == failure, expected[i].failure);
        // Only positivity is required here; exact values for a few names are pinned in
        // EventIdsDeriveFromTheName.
        EXPECT_GT(entries[i].EventId, 0);
    }
}

}  // namespace
}  // namespace Pelmora2D::Diagnostics
