#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/LevelTable.h"
#include "gameplay/finale/EndHeroBodyClip.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"
#include "tests/support/level/LevelHarness.h"
#include "tests/support/level/TouchScript.h"
#include "tests/support/TestSupport.h"

// A scripted player plays every level of the level table, as the generated content has it for the
// widest screens, from a fresh progress store to its end: the touches of scripts/level<N>.txt (none
// when there is no such file) go through the real touch routing, and the level must be finished and
// scored. The frame of the finish, the world hash then, the stars and the score are pinned in
// expectations.txt; VELVANE_UPDATE_PLAYTHROUGH=1 rewrites the lines of the levels played instead.
namespace Velvane::Gameplay {
namespace {

namespace fs = std::filesystem;
using Testing::LevelHarness;
using Testing::TouchScript;

// A level has a minute of play to reach its exit; the ending walks slowly to the credits.
constexpr int MaxFrames = 60 * 60;
constexpr int MaxEndingFrames = 240 * 60;

const fs::path TestFolder = ::Velvane::Testing::SourcePath("tests/gameplay/playthrough");
const fs::path ExpectationsFile = TestFolder / "expectations.txt";

bool Updating() {
    const char* update = std::getenv("VELVANE_UPDATE_PLAYTHROUGH");
    return update != nullptr && std::string(update) == "1";
}

std::string LevelFile(int number) {
    return ::Velvane::Testing::BuiltContentFolder() + "/Assets/Content/Levels/16X9/level" +
           std::to_string(number) + "iPhone.xml";
}

// "number frame hash stars score"; the ending, which scores nothing, has "-" for stars and score.
std::string ExpectationLine(int number, int frame, std::uint64_t hash, std::optional<int> stars,
                            std::optional<int> score) {
    char text[96];
    std::snprintf(text, sizeof text, "%d %d %016" PRIx64 " %s %s", number, frame, hash,
                  stars ? std::to_string(*stars).c_str() : "-", score ? std::to_string(*score).c_str() : "-");
    return text;
}

// The expectation lines by level number; comment lines are kept apart and written first.
struct Expectations {
    std::vector<std::string> Comments;
    std::map<int, std::string> Lines;

    static Expectations Read() {
        Expectations expectations;
        std::ifstream file(ExpectationsFile);
        for (std::string line; std::getline(file, line);) {
            if (line.empty()) {
                continue;
            }
            if (line[0] == '#') {
                expectations.Comments.push_back(line);
            } else {
                expectations.Lines[std::stoi(line)] = line;
            }
        }
        return expectations;
    }

    void Write() const {
        std::ofstream file(ExpectationsFile, std::ios::trunc);
        for (const std::string& line : Comments) {
            file << line << '\n';
        }
        for (const auto& [number, line] : Lines) {
            file << line << '\n';
        }
    }
};

// Rewrites one level's line. Shards of the test run side by side, so the file is changed under a
// lock that every process of this test takes.
void UpdateExpectation(int number, const std::string& line) {
    const fs::path lockFile = fs::temp_directory_path() / "velvane-playthrough-expectations.lock";
    const int lock = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    Expectations expectations = Expectations::Read();
    if (expectations.Comments.empty()) {
        expectations.Comments.push_back("# level, frame of the finish, world hash then, stars, score");
    }
    expectations.Lines[number] = line;
    // Levels the table no longer has leave the file.
    const std::vector<int> levels = Content::LevelTable::LevelFileNumbers();
    std::erase_if(expectations.Lines, [&](const auto& entry) {
        return std::find(levels.begin(), levels.end(), entry.first) == levels.end();
    });
    expectations.Write();
    ::flock(lock, LOCK_UN);
    ::close(lock);
}

class PlaythroughTest : public ::testing::TestWithParam<int> {
protected:
    PlaythroughTest()
        : saveFolder_(fs::temp_directory_path() / ("velvane-playthrough-" + std::to_string(::getpid()) + "-" +
                                                   std::to_string(GetParam()))) {
        fs::remove_all(saveFolder_);
        fs::create_directories(saveFolder_);
        harness_.SetSaveFolder(saveFolder_);
    }
    ~PlaythroughTest() override {
        std::error_code ignored;
        fs::remove_all(saveFolder_, ignored);
    }

    // Steps with the script's touches until done() holds or max frames have passed.
    template <class Done>
    bool Play(const TouchScript& script, int max, Done done) {
        while (!done()) {
            if (harness_.Frames() >= max) {
                return false;
            }
            script.ApplyDue(harness_);
            harness_.Step();
        }
        return true;
    }

    std::string Where() const {
        std::ostringstream text;
        text << "outcome " << harness_.Outcome() << " after " << harness_.Frames() << " frames, hero at ";
        if (auto hero = harness_.HeroPosition()) {
            text << "(" << hero->X << ", " << hero->Y << ")";
        } else {
            text << "nowhere";
        }
        return text.str();
    }

    void Expect(const std::string& line) {
        if (Updating()) {
            UpdateExpectation(GetParam(), line);
            return;
        }
        const Expectations expectations = Expectations::Read();
        auto expected = expectations.Lines.find(GetParam());
        ASSERT_NE(expected, expectations.Lines.end())
            << "no line for level " << GetParam() << " in " << ExpectationsFile
            << " (VELVANE_UPDATE_PLAYTHROUGH=1 writes it): " << line;
        EXPECT_EQ(line, expected->second);
    }

    fs::path saveFolder_;
    LevelHarness harness_{::Velvane::Testing::BuiltContentFolder()};
};

TEST_P(PlaythroughTest, TheScriptedPlayerFinishesTheLevel) {
    const int number = GetParam();
    const fs::path scriptFile = TestFolder / "scripts" / ("level" + std::to_string(number) + ".txt");
    const TouchScript script =
        fs::exists(scriptFile) ? TouchScript::Read(scriptFile.string()) : TouchScript();
    VelvaneGame& game = harness_.LoadFile(LevelFile(number));

    if (number == Content::LevelTable::FinalLevel) {
        // The ending scores nothing: it plays on to the credits.
        auto* hero = dynamic_cast<EndHeroBodyClip*>(game.Hero());
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(Play(script, MaxEndingFrames, [&] { return hero->Outro() != nullptr; })) << Where();
        EXPECT_TRUE(hero->Completed());
        EXPECT_EQ(harness_.Outcome(), "playing");
        harness_.SaveProgress();
        harness_.SetSaveFolder(saveFolder_);
        EXPECT_FALSE(harness_.Progress().GetLevelDataByFile(number));
        Expect(ExpectationLine(number, harness_.Frames(), harness_.Hash(), std::nullopt, std::nullopt));
        return;
    }

    ASSERT_TRUE(Play(script, MaxFrames, [&] { return harness_.Outcome() == "finished"; })) << Where();
    const int frame = harness_.Frames();
    const std::uint64_t hash = harness_.Hash();
    const int score = *game.FinishScore();
    const int stars = game.Stars();
    harness_.SaveProgress();
    // A store read back from the files the save wrote.
    harness_.SetSaveFolder(saveFolder_);
    const std::optional<LevelData> stored = harness_.Progress().GetLevelDataByFile(number);
    ASSERT_TRUE(stored) << "nothing stored for level " << number;
    EXPECT_EQ(stored->Score, score);
    EXPECT_EQ(stored->Stars, stars);
    Expect(ExpectationLine(number, frame, hash, stars, score));
}

std::string LevelName(const ::testing::TestParamInfo<int>& level) {
    return "level" + std::to_string(level.param);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlaythroughTest,
                         ::testing::ValuesIn(Content::LevelTable::LevelFileNumbers()), LevelName);

}  // namespace
}  // namespace Velvane::Gameplay
