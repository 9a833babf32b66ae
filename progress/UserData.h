#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "content/LevelPosition.h"
#include "progress/LevelData.h"

namespace Velvane::Saving {
class PreferenceFile;
class PreferenceSet;
}  // namespace Velvane::Saving

namespace Velvane::Gameplay {

// The player's progress: sound and music switches, open chapters and levels, the best score and
// stars of every level, play statistics. Every value lives in the two preference files of the
// save folder; the store changes them in memory and marks them changed, and the saving component
// writes them when a save is requested (by the screen flow, or by the sound and music switches
// themselves).
//
// Levels are numbered globally as chapter index x 20 + slot (0 to 139; slots 10 to 19 of chapter
// index 5 are no level); the final level is -1.
//
// One store for the whole run (Instance); tests and tools may make their own over a set of files.
// Main thread only.
class UserData {
public:
    // In the preferences file.
    static constexpr std::string_view SoundOnKey = "SOUND_ON";
    static constexpr std::string_view MusicOnKey = "MUSIC_ON";
    static constexpr std::string_view IntroWatchedKey = "PREFS_INTRO_WATCHED";
    // In the progress file; the prefixes are followed by a chapter index or a LevelKey.
    static constexpr std::string_view UnlockedChaptersKey = "UNLOCKED_CHAPTERS";
    static constexpr std::string_view UnlockedLevelsKeyPrefix = "UNLOCKED_LEVELS_";
    static constexpr std::string_view ScoreKeyPrefix = "SCORE_";
    static constexpr std::string_view StarsKeyPrefix = "STARS_";
    // Play statistics in the progress file: springs fired, heroes fed to the flower, blocks
    // broken, deaths on spikes, falls out of the level.
    static constexpr std::string_view StatSpringShot = "STAT_SPRING_SHOT";
    static constexpr std::string_view StatFeedMonster = "STAT_FEED_MONSTER";
    static constexpr std::string_view StatBlocksDestroyed = "STAT_BLOCKS_DESTROYED";
    static constexpr std::string_view StatAccupuncture = "STAT_ACCUPUNCTURE";
    static constexpr std::string_view StatOutOfScreen = "STAT_OUT_OF_SCREEN";

    // Global numbers end before this one.
    static constexpr int GlobalPositionsEnd = 140;
    // The bonus chapter opens its levels in parts as chapters are unlocked.
    static constexpr int BonusChapter = 6;
    static constexpr int BonusPartsCount = 4;
    static constexpr int BonusPartSize = 5;
    // Stars in all for the ending's rose to be saved, and for the two star achievements.
    static constexpr int RoseSavedStars = 240;
    static constexpr int BlueLanternStars = 180;
    static constexpr int SunriseStars = 300;
    // A level played at least this long earns no time bonus (seconds); the bonus at 0 s.
    static constexpr float TimeBonusSeconds = 180.0f;
    static constexpr float MaxTimeBonus = 2000.0f;
    static constexpr int ScorePerStar = 1000;

    // Called with the new total of stars when a completion raised a level's stars.
    using StarsListener = std::function<void(int totalStars)>;

    // The first call loads both files of the process-wide preferences (Preferences::Load) and
    // makes the store over them; later calls return the same store.
    static UserData& Instance();

    // A store over preferences, already loaded. Fills in the defaults: "SOUND_ON" and "MUSIC_ON"
    // become true when absent, and then, when the preferences file has changes, a save is
    // requested.
    explicit UserData(Saving::PreferenceSet& preferences);

    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    Saving::PreferenceFile& PreferencesFile() const noexcept;
    Saving::PreferenceFile& ProgressFile() const noexcept;

    // None is installed by the game.
    void SetStarsListener(StarsListener listener) { starsListener_ = std::move(listener); }
    // The position of the level completed last in this run, if any.
    const std::optional<Content::LevelPosition>& LastCompletedLevel() const noexcept {
        return lastCompleted_;
    }

    // The switches are stored the other way round ("SOUND_ON"); a change requests a save, setting
    // the current value does nothing.
    bool SoundDisabled() const;
    void SetSoundDisabled(bool disabled);
    bool MusicDisabled() const;
    void SetMusicDisabled(bool disabled);
    // Applies the switches to the sound manager: music plays only when it is on and the game has
    // control of sound; effects when sound is on.
    void RefreshSoundManager() const;

    // Whether the opening of the first level was shown (false when absent). Setting it marks the
    // preferences file changed without asking for a save.
    bool IntroWatched() const;
    void SetIntroWatched(bool watched);

    // At least 1. Setting stores the value, 1 for anything below 2.
    int UnlockedChapters() const;
    void SetUnlockedChapters(int chapters);
    // Makes at least chapter index chapter open: the stored count becomes at least chapter + 1.
    void UnlockChapter(int chapter);
    // Bonus levels open: 5 with one or two chapters unlocked, 10 with three, 15 with four, 20
    // from five.
    int AvailableBonusLevels() const;
    // A bonus level beyond the available ones.
    bool LockedByChapterProgress(const Content::LevelPosition& position) const;
    // Whether the level may be skipped: never the final level, always outside the bonus chapter,
    // there every available bonus level but the last.
    bool SkipAvailable(const Content::LevelPosition& position) const;

    // The highest open slot of the chapter (0 when nothing is stored: slot 0 is always open).
    int GetUnlockedLevels(int chapter) const;
    void SetUnlockedLevelsChapter(int levels, int chapter);

    // The stored result of a level by global number; none when it has no score. A score without
    // stars reads as 0 stars.
    std::optional<LevelData> GetLevelData(int globalPosition) const;
    // The same by level file number (the level table's position; an unknown number is its error).
    std::optional<LevelData> GetLevelDataByFile(int levelFile) const;
    void SetLevelData(const LevelData& data, int globalPosition);
    // The key part of a level: chapter index, "_", slot ("2_7"; "0_-1" for the final level),
    // integer division and remainder truncating toward zero.
    static std::string LevelKey(int globalPosition);

    // Sums over the stored results of the global numbers from start up to min(end, 140),
    // exclusive, leaving out the numbers that are no level.
    int GetStarsEnd(int start, int end) const;
    int GetScoreEnd(int start, int end) const;
    int GetChapterStars(int chapter) const;
    int GetChapterScore(int chapter) const;
    // Every level of the chapter has a result; every one has three stars.
    bool GetCompleted(int chapter) const;
    bool GetPerfect(int chapter) const;
    // The last level of chapter index 4 has a result: the final level's button shows.
    bool LastLevelOpen() const;
    // Enough stars in all for the ending's rose.
    bool RoseSaved() const;

    // The bonus for a level played in time seconds: 2000 at 0 s falling to 0 at 180 s,
    // truncated (single precision; NaN gives 0).
    static int GetTimeBonus(float time);

    // Opens the slot after the level in its chapter, if it is not open yet.
    void SkipLevel(const Content::LevelPosition& position);
    // Records a completion with stars (0 to 3) in time seconds and returns this run's score
    // (stars x 1000 + the time bonus). The better score and the higher stars are kept apart; the
    // next slot opens; achievements are awarded. Asks for no save.
    int CompleteLevel(const Content::LevelPosition& position, int stars, float time);
    // Awards "blue_lantern" from 180 stars, "sunrise" from 300, and the chapter-perfect
    // achievement once every level in the most recently finished level's chapter has three stars.
    void PostLevelAchievements() const;

    // Adds 1 to an int of the progress file (0 when absent), marking it changed without asking
    // for a save.
    void IncrementStatistic(std::string_view key);

private:
    bool PreferenceOff(std::string_view key) const;
    void SetPreferenceOff(std::string_view key, bool off);
    // The number of levels in the chapter (10 for chapter index 5, else 20).
    static int ChapterLength(int chapter) noexcept;
    // Whether every level of the chapter has a result with at least minStars stars.
    bool AllLevelsHave(int chapter, int minStars) const;
    // The sum of one field of the stored results from start up to min(end, 140), levels only.
    int SumEnd(int start, int end, int LevelData::*field) const;

    Saving::PreferenceSet* preferences_;
    StarsListener starsListener_;
    std::optional<Content::LevelPosition> lastCompleted_;
};

}  // namespace Velvane::Gameplay
