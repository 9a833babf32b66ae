/*
 * Keeps the player's settings and progress as keys in the preference set's two files, the
 * preferences file for sound, music and intro, and the progress file for chapters, levels, results
 * and statistics. Level results are found by a prefix plus LevelKey, and the presence of the score
 * key alone decides whether a level has a result. Sums over global numbers skip slots that are no
 * level using ChapterLength. CompleteLevel opens the next slot, keeps the better score and stars,
 * tells the stars listener, then records the level and awards achievements from the updated
 * totals.
 */
#include "progress/UserData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "content/LevelTable.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Numbers.h"
#include "progress/Achievements.h"
#include "progress/XBoxUtil.h"
#include "saving/PreferenceSet.h"
#include "saving/Preferences.h"

namespace Velvane::Gameplay {

namespace {

using Content::LevelPosition;
using Pelmora2D::Sound::SoundManager;

// Sums and counters of values read from a file wrap around at 32 bits instead of overflowing.
int WrappingAdd(int a, int b) noexcept {
    // The addition is done unsigned so it wraps modulo 2^32; converted back, INT_MAX + 1 gives
    // INT_MIN.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Example: prefix "SCORE_" with suffix "2_7" gives "SCORE_2_7".
std::string Key(std::string_view prefix, std::string_view suffix) {
    std::string key(prefix);
    key += suffix;
    return key;
}

std::string ChapterKey(std::string_view prefix, int chapter) {
    return Key(prefix, std::to_string(chapter));
}

Saving::PreferenceSet& LoadedPreferences() {
    // Loading comes first so the first store is built over files already read.
    Saving::Preferences::Load();
    return Saving::Preferences::Current();
}

}  // namespace

UserData& UserData::Instance() {
    // Built on the first call only; every later call returns this same store.
    static UserData instance(LoadedPreferences());
    return instance;
}

UserData::UserData(Saving::PreferenceSet& preferences) : preferences_(&preferences) {
    Saving::PreferenceFile& file = PreferencesFile();
    for (std::string_view key : {SoundOnKey, MusicOnKey}) {
        // Only missing keys get the default, so a stored false is kept.
        if (!file.ContainsKey(key)) {
            file.SetBool(key, true);
        }
    }
    // A save is asked for only when something in the preferences file is changed.
    if (file.Dirty()) {
        preferences_->SetSaveRequested(true);
    }
}

Saving::PreferenceFile& UserData::PreferencesFile() const noexcept {
    return preferences_->PreferencesFile();
}

Saving::PreferenceFile& UserData::ProgressFile() const noexcept {
    return preferences_->ProgressFile();
}

bool UserData::PreferenceOff(std::string_view key) const {
    // A missing key reads as on, so the switch reads as not off.
    return !PreferencesFile().GetBool(key, true);
}

void UserData::SetPreferenceOff(std::string_view key, bool off) {
    // Setting the current value neither writes nor asks for a save.
    if (PreferenceOff(key) == off) {
        return;
    }
    PreferencesFile().SetBool(key, !off);
    preferences_->SetSaveRequested(true);
}

bool UserData::SoundDisabled() const {
    return PreferenceOff(SoundOnKey);
}

void UserData::SetSoundDisabled(bool disabled) {
    SetPreferenceOff(SoundOnKey, disabled);
}

bool UserData::MusicDisabled() const {
    return PreferenceOff(MusicOnKey);
}

void UserData::SetMusicDisabled(bool disabled) {
    SetPreferenceOff(MusicOnKey, disabled);
}

void UserData::RefreshSoundManager() const {
    SoundManager::SetMusicEnabled(!MusicDisabled() && SoundManager::HasControl());
    SoundManager::SetSoundEnabled(!SoundDisabled());
}

bool UserData::IntroWatched() const {
    return PreferencesFile().GetBool(IntroWatchedKey, false);
}

void UserData::SetIntroWatched(bool watched) {
    PreferencesFile().SetBool(IntroWatchedKey, watched);
}

int UserData::UnlockedChapters() const {
    int chapters = ProgressFile().GetInt(UnlockedChaptersKey, 0);
    // A missing, zero or negative count all read as 1.
    return chapters <= 0 ? 1 : chapters;
}

void UserData::SetUnlockedChapters(int chapters) {
    ProgressFile().SetInt(UnlockedChaptersKey, chapters < 2 ? 1 : chapters);
}

void UserData::UnlockChapter(int chapter) {
    // The raw stored value is used, not the count forced to at least 1. Example: stored 2, chapter
    // 3 gives max(2, 4) = 4.
    SetUnlockedChapters(std::max(ProgressFile().GetInt(UnlockedChaptersKey, 0), chapter + 1));
}

int UserData::AvailableBonusLevels() const {
    // Example: 3 chapters unlocked gives clamp(2, 1, 4) = 2 parts, 10 levels; 1 chapter gives
    // clamp(0, 1, 4) = 1 part, 5 levels.
    return std::clamp(UnlockedChapters() - 1, 1, BonusPartsCount) * BonusPartSize;
}

bool UserData::LockedByChapterProgress(const LevelPosition& position) const {
    return position.Chapter == BonusChapter && position.Level >= AvailableBonusLevels();
}

bool UserData::SkipAvailable(const LevelPosition& position) const {
    if (position.Level == -1) {
        return false;
    }
    if (position.Chapter != BonusChapter) {
        return true;
    }
    // Example: with 10 bonus levels open, levels 0 to 8 may be skipped but level 9 may not.
    return position.Level < AvailableBonusLevels() - 1;
}

int UserData::GetUnlockedLevels(int chapter) const {
    return ProgressFile().GetInt(ChapterKey(UnlockedLevelsKeyPrefix, chapter), 0);
}

void UserData::SetUnlockedLevelsChapter(int levels, int chapter) {
    ProgressFile().SetInt(ChapterKey(UnlockedLevelsKeyPrefix, chapter), levels);
}

std::string UserData::LevelKey(int globalPosition) {
    const int perChapter = Content::LevelTable::SlotsPerChapter;
    // Example: 107 gives "5_7"; -1 gives "0_-1" because both the division and the remainder
    // truncate toward zero.
    return std::to_string(globalPosition / perChapter) + "_" + std::to_string(globalPosition % perChapter);
}

std::optional<LevelData> UserData::GetLevelData(int globalPosition) const {
    const Saving::PreferenceFile& file = ProgressFile();
    std::string levelKey = LevelKey(globalPosition);
    std::string scoreKey = Key(ScoreKeyPrefix, levelKey);
    // Without a score key the level has no result at all, even if a stars key exists.
    if (!file.ContainsKey(scoreKey)) {
        return std::nullopt;
    }
    return LevelData{file.GetInt(scoreKey, 0), file.GetInt(Key(StarsKeyPrefix, levelKey), 0)};
}

std::optional<LevelData> UserData::GetLevelDataByFile(int levelFile) const {
    return GetLevelData(Content::LevelTable::GetLevelPosition(levelFile).GlobalPosition());
}

void UserData::SetLevelData(const LevelData& data, int globalPosition) {
    std::string levelKey = LevelKey(globalPosition);
    ProgressFile().SetInt(Key(ScoreKeyPrefix, levelKey), data.Score);
    ProgressFile().SetInt(Key(StarsKeyPrefix, levelKey), data.Stars);
}

int UserData::SumEnd(int start, int end, int LevelData::*field) const {
    int total = 0;
    // Example: for chapter index 5 (global 100 to 119), 110 % 20 = 10 is at least ChapterLength(5)
    // = 10, so 110 to 119 are skipped.
    for (int g = start; g < std::min(end, GlobalPositionsEnd); ++g) {
        if (g % Content::LevelTable::SlotsPerChapter >=
            ChapterLength(g / Content::LevelTable::SlotsPerChapter)) {
            continue;
        }
        if (std::optional<LevelData> data = GetLevelData(g)) {
            // The member pointer picks Score or Stars, so both sums share this loop.
            total = WrappingAdd(total, (*data).*field);
        }
    }
    return total;
}

int UserData::GetStarsEnd(int start, int end) const {
    return SumEnd(start, end, &LevelData::Stars);
}

int UserData::GetScoreEnd(int start, int end) const {
    return SumEnd(start, end, &LevelData::Score);
}

int UserData::ChapterLength(int chapter) noexcept {
    return chapter == 5 ? 10 : Content::LevelTable::SlotsPerChapter;
}

int UserData::GetChapterStars(int chapter) const {
    int start = chapter * Content::LevelTable::SlotsPerChapter;
    return GetStarsEnd(start, start + ChapterLength(chapter));
}

int UserData::GetChapterScore(int chapter) const {
    int start = chapter * Content::LevelTable::SlotsPerChapter;
    return GetScoreEnd(start, start + ChapterLength(chapter));
}

bool UserData::AllLevelsHave(int chapter, int minStars) const {
    int start = chapter * Content::LevelTable::SlotsPerChapter;
    for (int g = start; g < start + ChapterLength(chapter); ++g) {
        std::optional<LevelData> data = GetLevelData(g);
        if (!data || data->Stars < minStars) {
            return false;
        }
    }
    return true;
}

bool UserData::GetCompleted(int chapter) const {
    // The lowest int lets any stored stars pass, so only the presence of a result counts.
    return AllLevelsHave(chapter, std::numeric_limits<int>::min());
}

bool UserData::GetPerfect(int chapter) const {
    return AllLevelsHave(chapter, 3);
}

bool UserData::LastLevelOpen() const {
    return GetLevelData(LevelPosition{19, 4}.GlobalPosition()).has_value();
}

bool UserData::RoseSaved() const {
    return GetStarsEnd(0, GlobalPositionsEnd) >= RoseSavedStars;
}

int UserData::GetTimeBonus(float time) {
    // Example: 45 s gives (180 - 45) x 2000 / 180 = 1500; any time over 180 s gives a negative
    // value, clamped to 0.
    float bonus = (TimeBonusSeconds - time) * MaxTimeBonus / TimeBonusSeconds;
    return Pelmora2D::Numbers::TruncateToInt(std::max(0.0f, bonus));
}

void UserData::SkipLevel(const LevelPosition& position) {
    // The open count only rises; replaying an earlier level never closes slots.
    if (GetUnlockedLevels(position.Chapter) < position.Level + 1) {
        SetUnlockedLevelsChapter(position.Level + 1, position.Chapter);
    }
}

int UserData::CompleteLevel(const LevelPosition& position, int stars, float time) {
    SkipLevel(position);
    int globalPosition = position.GlobalPosition();
    // A level with no result compares as score 0 and 0 stars.
    LevelData old = GetLevelData(globalPosition).value_or(LevelData{});
    int score = GetTimeBonus(time) + stars * ScorePerStar;
    // Example: stored {2500, 3}, now 2 stars in 45 s gives 3500: {3500, 3} is stored, the listener
    // is not called, and 3500 is returned.
    if (old.Score < score || old.Stars < stars) {
        SetLevelData(LevelData{std::max(score, old.Score), std::max(stars, old.Stars)}, globalPosition);
        if (old.Stars < stars && starsListener_) {
            // The total is summed after the new stars are stored.
            starsListener_(GetStarsEnd(0, GlobalPositionsEnd));
        }
    }
    // Recorded before the achievements so the chapter-perfect check looks at this level's chapter.
    lastCompleted_ = position;
    PostLevelAchievements();
    return score;
}

void UserData::PostLevelAchievements() const {
    int total = GetStarsEnd(0, GlobalPositionsEnd);
    if (total >= BlueLanternStars) {
        XBoxUtil::AwardAchievement(Achievements::BlueLantern);
        // Nested because 300 stars already implies at least 180.
        if (total >= SunriseStars) {
            XBoxUtil::AwardAchievement(Achievements::Sunrise);
        }
    }
    if (lastCompleted_ && GetCompleted(lastCompleted_->Chapter) && GetPerfect(lastCompleted_->Chapter)) {
        XBoxUtil::AwardAchievement(Achievements::GetChapterPerfect(lastCompleted_->Chapter));
    }
}

void UserData::IncrementStatistic(std::string_view key) {
    Saving::PreferenceFile& file = ProgressFile();
    // Counters wrap instead of overflowing.
    file.SetInt(key, WrappingAdd(file.GetInt(key, 0), 1));
}

}  // namespace Velvane::Gameplay
