/*
 * Exercises SoundManager, a static front end that turns sound names into files of a music folder,
 * loads each through an audio back-end once, caches the result, plays it and delays song changes
 * through a scheduler. SpyBackend records every back-end call as a string, so tests compare whole
 * call sequences after draining them with Take. The fixture resets the static state, installs a
 * scheduler, a recording log factory and the spy, and empties the spy's record before each test. A
 * last test covers the silent NullAudioBackend on its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/diagnostics/Log.h"
#include "engine/sound/ISong.h"
#include "engine/sound/ISoundEffect.h"
#include "engine/sound/NullAudioBackend.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Scheduler.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Sound {
namespace {

using Diagnostics::Log;
using Diagnostics::LogLevel;
using Velvane::Testing::RecordingLoggerFactory;
using Velvane::Testing::ThrowsWithMessage;

// A clip that remembers the file it stands for.
class NamedClip : public ISong, public ISoundEffect {
public:
    explicit NamedClip(std::string file) : path(std::move(file)) {}
    // The full path the clip was loaded from, which SpyBackend writes into its records, such as
    // "Music/pop.ogg".
    std::string path;
};

// A silent back-end that writes down every call; paths containing "missing" fail to load.
class SpyBackend : public NullAudioBackend {
public:
    // Volumes and seconds go through std::to_string, which prints six decimals, hence entries such
    // as "sound pop.wav 1.000000".
    std::vector<std::string> calls;
    // Counts every load attempt, failed ones included, so tests can tell a cache hit from a fresh
    // load.
    int loads = 0;

    // Calls the base first so SoundsMuted() still reports the switch after it is recorded.
    void SetSoundsMuted(bool muted) override {
        NullAudioBackend::SetSoundsMuted(muted);
        calls.push_back(muted ? "mute" : "unmute");
    }
    std::shared_ptr<ISong> Load(const std::string& path) override { return Make(path); }
    std::shared_ptr<ISoundEffect> LoadEffect(const std::string& path) override { return Make(path); }
    // The reference dynamic_cast throws if the effect is not a NamedClip; every clip the spy loads
    // is one.
    void PlaySound(ISoundEffect& effect, float volume) override {
        calls.push_back("sound " + dynamic_cast<NamedClip&>(effect).path + " " + std::to_string(volume));
    }
    void PlaySong(ISong& song) override { calls.push_back("song " + dynamic_cast<NamedClip&>(song).path); }
    void FadeOutSong(float seconds) override { calls.push_back("fade " + std::to_string(seconds)); }
    void PauseSong() override { calls.push_back("pause"); }
    void ResumeSong() override { calls.push_back("resume"); }

    // Returns the recorded calls and leaves the list empty, so each assertion sees only what
    // happened since the previous Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

private:
    // The count rises before the check so that failing loads are counted as well.
    std::shared_ptr<NamedClip> Make(const std::string& path) {
        ++loads;
        if (path.find("missing") != std::string::npos) {
            throw FileNotFoundException("Audio file not found: " + path);
        }
        return std::make_shared<NamedClip>(path);
    }
};

using Calls = std::vector<std::string>;

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears whatever an earlier test left in the static manager.
        SoundManager::ResetToDefaults();
        SoundManager::SetScheduler(&scheduler);
        Log::SetFactory(logs);
        SoundManager::SetBackend(&backend);
        // Drops what SetBackend itself sent to the spy, such as the mute switch it passes on, so
        // tests start from an empty record.
        backend.Take();
    }
    void TearDown() override {
        // The manager must stop pointing at the fixture's scheduler and backend, which are
        // destroyed with the fixture.
        SoundManager::ResetToDefaults();
        Log::SetFactory(nullptr);
    }

    Scheduler scheduler;
    SpyBackend backend;
    std::shared_ptr<RecordingLoggerFactory> logs = std::make_shared<RecordingLoggerFactory>();
};

// Runs without the fixture, so it resets the manager itself before and after.
TEST(SoundManagerDefaultsTest, StartsSilentWithBothSwitchesOnAndNoControl) {
    SoundManager::ResetToDefaults();
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(&SoundManager::Backend()), nullptr);
    EXPECT_TRUE(SoundManager::SoundEnabled());
    EXPECT_TRUE(SoundManager::MusicEnabled());
    EXPECT_FALSE(SoundManager::HasControl());
    EXPECT_FALSE(SoundManager::SongStarted());
    EXPECT_EQ(SoundManager::CurrentSong(), nullptr);
    EXPECT_EQ(SoundManager::MusicFolder(), "");
    EXPECT_EQ(SoundManager::Formats(), Content::ContentFormats::Default);
    EXPECT_EQ(SoundManager::SongChangeDelay(), 1.0f);

    // Every call works without sound, and loading touches no file.
    SoundManager::PlaySound("no/such/file", 1);
    SoundManager::PlayMusic("no/such/song");
    // With the silent default back-end a song still counts as started.
    EXPECT_TRUE(SoundManager::SongStarted());
    SoundManager::ResetToDefaults();
}

TEST(SoundManagerPathTest, NamesBecomeFilesOfTheMusicFolder) {
    struct Case {
        const char* folder;
        const char* name;
        const char* extension;
        const char* path;
    };
    // An empty folder leaves the bare name, a trailing slash is not doubled, text after the name's
    // last dot is replaced by the given extension, and dots inside folder names before a slash are
    // kept.
    const Case cases[] = {
        {"", "click", ".wav", "click.wav"},
        {"Assets/Content/Music", "click", ".wav", "Assets/Content/Music/click.wav"},
        {"Music/", "click", ".wav", "Music/click.wav"},
        {"Music", "ui.click", ".wav", "Music/ui.wav"},  // the name's last dot starts its extension
        {"Music", "theme.flac", ".flac", "Music/theme.flac"},
        {"Music", "chapter.2/theme", ".flac", "Music/chapter.2/theme.flac"},  // dots of folders stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
        SoundManager::SetMusicFolder(c.folder);
        EXPECT_EQ(SoundManager::FilePath(c.name, c.extension), c.path);
    }
    SoundManager::ResetToDefaults();
}

TEST_F(SoundManagerTest, LoadsEachNameOnceWithItsFormatAndLogsIt) {
    SoundManager::SetMusicFolder("Music");
    // The last two formats are the ones used for effects and songs, as the expected paths ".ogg"
    // and ".mp3" show.
    SoundManager::SetFormats(Content::ContentFormats(".png", ".ogg", ".mp3"));
    SoundManager::PlaySound("pop", 0.5f);
    SoundManager::PlaySound("pop", 1.0f);
    const std::string songs[] = {"theme", "theme"};
    SoundManager::PreloadSongs(songs);

    // Two plays of "pop" and two preloads of "theme" reach the back-end only once per name, and
    // only those two loads are logged.
    EXPECT_EQ(backend.loads, 2);
    EXPECT_EQ(backend.Take(), (Calls{"sound Music/pop.ogg 0.500000", "sound Music/pop.ogg 1.000000"}));
    auto entries = logs->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Category, "Velvane.Audio");
    EXPECT_EQ(entries[0].EventName, "AudioLoaded");
    EXPECT_EQ(entries[0].Level, LogLevel::Information);
    EXPECT_EQ(entries[0].Message, "Loaded audio Music/pop.ogg");
    EXPECT_EQ(entries[1].Message, "Loaded audio Music/theme.mp3");
}

TEST_F(SoundManagerTest, AMissingSoundFailsItsCallerAndIsTriedAgainLater) {
    // With default formats effects get ".wav" and songs ".flac".
    EXPECT_TRUE(ThrowsWithMessage<FileNotFoundException>([] { SoundManager::PlaySound("missing", 1); },
                                                         "Audio file not found: missing.wav"));
    EXPECT_TRUE(ThrowsWithMessage<FileNotFoundException>([] { SoundManager::PlayMusic("missing"); },
                                                         "Audio file not found: missing.flac"));
    EXPECT_THROW(SoundManager::PreloadSound("missing"), FileNotFoundException);
    // Each of the three failing calls reached the back-end, since a failed load is not cached.
    EXPECT_EQ(backend.loads, 3);  // nothing was cached
    EXPECT_EQ(SoundManager::CurrentSong(), nullptr);
    EXPECT_TRUE(backend.Take().empty());

    auto entries = logs->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].EventName, "AudioFailed");
    EXPECT_EQ(entries[0].Level, LogLevel::Error);
    EXPECT_EQ(entries[0].Message, "Could not load audio missing.wav");
    ASSERT_TRUE(entries[0].Failure);
    // The log entry carries the thrown exception itself, so rethrowing it yields the original
    // type.
    EXPECT_THROW(std::rethrow_exception(entries[0].Failure), FileNotFoundException);

    // The other sounds go on working.
    SoundManager::PlaySound("pop", 1);
    EXPECT_EQ(backend.Take(), (Calls{"sound pop.wav 1.000000"}));
}

TEST_F(SoundManagerTest, SoundsAskedForWhileDisabledStillPlayMuted) {
    SoundManager::SetSoundEnabled(false);
    SoundManager::PlaySound("pop", 1);
    // A disabled sound is not skipped: the back-end is muted first and the effect is still played.
    EXPECT_EQ(backend.Take(), (Calls{"mute", "sound pop.wav 1.000000"}));
    SoundManager::SetSoundEnabled(true);
    EXPECT_EQ(backend.Take(), (Calls{"unmute"}));
}

// Changing back-end drops cached clips, the current song and the started flag, and passes the
// current mute switch to the new back-end.
TEST_F(SoundManagerTest, ANewBackendForgetsEveryHandleAndTakesTheMuteSwitch) {
    SoundManager::PlaySound("pop", 1);
    SoundManager::PlayMusic("theme");
    SoundManager::SetSoundEnabled(false);
    ASSERT_TRUE(SoundManager::SongStarted());

    SpyBackend next;
    SoundManager::SetBackend(&next);
    EXPECT_EQ(SoundManager::CurrentSong(), nullptr);
    EXPECT_FALSE(SoundManager::SongStarted());
    EXPECT_TRUE(next.SoundsMuted());

    SoundManager::PlaySound("pop", 1);
    EXPECT_EQ(next.loads, 1);  // loaded again, from the new back-end
    // The fixture's back-end is restored before next goes out of scope.
    SoundManager::SetBackend(&backend);
}

// Once shortLived is destroyed the manager is back on a silent back-end; otherwise the PlaySound
// below would call into a dead object.
TEST_F(SoundManagerTest, ABackendDestroyedWhileInUseLeavesTheSilentOne) {
    {
        SpyBackend shortLived;
        SoundManager::SetBackend(&shortLived);
        SoundManager::PlayMusic("theme");
    }
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(&SoundManager::Backend()), nullptr);
    EXPECT_EQ(SoundManager::CurrentSong(), nullptr);
    SoundManager::PlaySound("pop", 1);  // no dangling back-end, no crash
}

TEST_F(SoundManagerTest, TheSameSongAgainChangesNothing) {
    SoundManager::PlayMusic("theme");
    SoundManager::PlayMusic("theme");
    // Even after twice the change delay, the second request has caused no fade and no new start.
    scheduler.Update(2);
    EXPECT_EQ(backend.Take(), (Calls{"song theme.flac"}));
}

// Trace: "b" at time 0 fades and schedules a start at 1.0; "c" at 0.5 fades again and replaces
// that task, moving the start to 1.5. So nothing plays at 1.25 and "c" starts at 1.5.
TEST_F(SoundManagerTest, QuickSongChangesStartOnlyTheLastOneADelayAfterItWasAskedFor) {
    SoundManager::PlayMusic("a");
    EXPECT_EQ(backend.Take(), (Calls{"song a.flac"}));

    SoundManager::PlayMusic("b");
    EXPECT_EQ(backend.Take(), (Calls{"fade 1.000000"}));
    scheduler.Update(0.5f);
    SoundManager::PlayMusic("c");
    EXPECT_EQ(backend.Take(), (Calls{"fade 1.000000"}));
    EXPECT_EQ(scheduler.TaskCount(), 1u);

    scheduler.Update(0.75f);
    EXPECT_TRUE(backend.Take().empty());
    scheduler.Update(0.25f);
    EXPECT_EQ(backend.Take(), (Calls{"song c.flac"}));
    scheduler.Update(5);
    EXPECT_TRUE(backend.Take().empty());  // b never plays
}

TEST_F(SoundManagerTest, ClearingTheCurrentSongStartsTheNextOneAtOnce) {
    SoundManager::PlayMusic("a");
    SoundManager::PlayMusic("b");
    // Removing the pending start and clearing the current song means the next request has no song
    // to fade from, so "a" starts at once even though it was the previous song.
    SoundManager::StopScheduledMusic();
    SoundManager::SetCurrentSong(nullptr);
    EXPECT_EQ(scheduler.TaskCount(), 0u);
    SoundManager::PlayMusic("a");
    EXPECT_EQ(backend.Take(), (Calls{"song a.flac", "fade 1.000000", "song a.flac"}));
}

TEST_F(SoundManagerTest, WithoutASchedulerAChangedSongStartsAtOnce) {
    SoundManager::SetScheduler(nullptr);  // and no game exists
    SoundManager::PlayMusic("a");
    SoundManager::PlayMusic("b");
    // Without a scheduler the old song still fades, but the new one starts in the same call.
    EXPECT_EQ(backend.Take(), (Calls{"song a.flac", "fade 1.000000", "song b.flac"}));
}

TEST_F(SoundManagerTest, WithMusicOffASongIsStartedPausedAndResumedWhenMusicReturns) {
    SoundManager::SetHasControl(true);
    SoundManager::SetMusicEnabled(false);
    SoundManager::PlayMusic("theme");
    // With control held and music off, a requested song is started and paused at once, so
    // re-enabling music only resumes it.
    EXPECT_EQ(backend.Take(), (Calls{"song theme.flac", "pause"}));
    SoundManager::SetMusicEnabled(true);
    EXPECT_EQ(backend.Take(), (Calls{"resume"}));
}

TEST_F(SoundManagerTest, TheMusicSwitchFollowsControlAndTheSongsState) {
    struct Case {
        const char* name;
        bool hasControl;
        bool currentSong;
        bool songStarted;
        bool value;
        Calls calls;
    };
    // Without control, turning music on starts the current song again if one exists and turning it
    // off sends nothing; with control, off pauses and on resumes only a song that was started.
    const Case cases[] = {
        {"no control, on: the song starts again", false, true, true, true, {"song theme.flac"}},
        {"no control, on, no song", false, false, false, true, {}},
        {"no control, off", false, true, true, false, {}},
        {"control, off", true, true, true, false, {"pause"}},
        {"control, off, nothing started", true, true, false, false, {}},
        {"control, on, no song but one started", true, false, true, true, {"pause"}},
        {"control, on, started", true, true, true, true, {"resume"}},
        {"control, on, not started", true, true, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a forgotten song and then builds the wanted state.
        SoundManager::SetBackend(&backend);  // forgets the song
        SoundManager::SetHasControl(c.hasControl);
        if (c.songStarted) {
            SoundManager::PlayMusic("theme");
        }
        if (!c.currentSong) {
            SoundManager::SetCurrentSong(nullptr);
        } else if (!c.songStarted) {
            // Sets a current song without playing it, giving a song that exists but never started.
            SoundManager::SetCurrentSong(std::make_shared<NamedClip>("theme.flac"));
        }
        backend.Take();
        SoundManager::SetMusicEnabled(c.value);
        EXPECT_EQ(backend.Take(), c.calls);
        // Puts the switches back so the next case starts with music on and no control.
        SoundManager::SetMusicEnabled(true);
        SoundManager::SetHasControl(false);
    }
}

TEST_F(SoundManagerTest, TakingControlResumesAStartedSongAndLosingItPauses) {
    SoundManager::SetHasControl(true);
    EXPECT_TRUE(backend.Take().empty());  // nothing started yet
    SoundManager::PlayMusic("theme");
    backend.Take();
    SoundManager::SetHasControl(true);  // unchanged: nothing
    SoundManager::SetHasControl(false);
    SoundManager::SetHasControl(true);
    // Repeating the same control value sends nothing; losing control pauses the started song and
    // regaining it resumes it.
    EXPECT_EQ(backend.Take(), (Calls{"pause", "resume"}));

    SoundManager::SetMusicEnabled(false);
    backend.Take();
    // With music off a pause or resume would be wrong, so control changes send nothing.
    SoundManager::SetHasControl(false);  // music off: nothing to pause or resume
    SoundManager::SetHasControl(true);
    EXPECT_TRUE(backend.Take().empty());
}

TEST_F(SoundManagerTest, PauseDoesNothingBeforeASongStarted) {
    // Before any song has started there is nothing to pause.
    SoundManager::Pause();
    EXPECT_TRUE(backend.Take().empty());
    SoundManager::PlayMusic("theme");
    SoundManager::Pause();
    EXPECT_EQ(backend.Take(), (Calls{"song theme.flac", "pause"}));
}

TEST_F(SoundManagerTest, RandomSoundsComeFromTheGivenNamesOnly) {
    // An empty list is an out-of-range pick, not a silent no-op.
    EXPECT_TRUE(ThrowsWithMessage<IndexOutOfRangeException>(
        [] { SoundManager::PlayRandomSound(std::vector<std::string>{}, 1); },
        "Index was outside the bounds of the array."));
    const std::vector<std::string> names = {"a", "b", "c"};
    std::set<std::string> heard;
    // With three names, the chance that 300 draws miss one is about 3 × (2/3)^300, far too small
    // to make the test flaky.
    for (int i = 0; i < 300; ++i) {
        SoundManager::PlayRandomSound(names, 1);
        for (const std::string& call : backend.Take()) {
            heard.insert(call);
        }
    }
    EXPECT_EQ(heard, (std::set<std::string>{"sound a.wav 1.000000", "sound b.wav 1.000000",
                                            "sound c.wav 1.000000"}));
}

TEST(NullAudioBackendTest, HandsOutOneEmptyClipAndKeepsItsSwitches) {
    NullAudioBackend silent;
    auto song = silent.Load("/no/such/file.flac");
    auto effect = silent.LoadEffect("");
    ASSERT_NE(song, nullptr);
    // Song and effect are compared as addresses of the shared Clip type, because their ISong and
    // ISoundEffect views sit at different addresses.
    EXPECT_EQ(static_cast<const void*>(dynamic_cast<NullAudioBackend::Clip*>(song.get())),
              static_cast<const void*>(dynamic_cast<NullAudioBackend::Clip*>(effect.get())));
    silent.PlaySound(*effect, 1);
    silent.PlaySong(*song);
    silent.SetSoundsMuted(true);
    silent.PauseSong();
    EXPECT_TRUE(silent.SoundsMuted());
    EXPECT_TRUE(silent.SongPaused());
    silent.ResumeSong();
    EXPECT_FALSE(silent.SongPaused());
    silent.Dispose();
    // A second Dispose must be accepted without error.
    silent.Dispose();
}

}  // namespace
}  // namespace Pelmora2D::Sound
