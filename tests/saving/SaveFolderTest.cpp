/*
 * Tests how the save folder is chosen. Candidates are a Velvane_SaveData folder beside the
 * program, in Documents and in local application data, tried in that order, with the relative path
 * . as the result when all three fail. A candidate is taken only if it can be created and a test
 * file can be written in it and deleted again. Only IO and access failures reject a candidate;
 * other failures propagate. The program folder is skipped when it lies inside a macOS application
 * bundle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/util/Exceptions.h"
#include "saving/SaveFolder.h"
#include "tests/saving/FaultyFileSystem.h"
#include "tests/saving/Files.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Saving {
namespace {

using Testing::FaultyFileSystem;
using Op = FaultyFileSystem::Operation;
namespace fs = std::filesystem;

TEST(SaveFolderTest, RecognisesAProgramInsideAMacApplicationBundle) {
    struct Case {
        const char* folder;
        bool inside;
    };
    // Matching ignores case and needs a component ending in .app, directly followed by Contents
    // and then MacOS. Deeper folders below MacOS, a trailing slash, a relative path and a bare
    // .app name all still count.
    const Case cases[] = {
        {"/Applications/Velvane.app/Contents/MacOS", true},
        {"/Applications/velvane.APP/contents/macos", true},
        {"/Applications/Velvane.app/Contents/MacOS/bin/x64", true},
        {"/Applications/.app/Contents/MacOS", true},
        {"/Applications/app/Contents/MacOS", false},
        {"/Applications/Velvane.apps/Contents/MacOS", false},
        {"/Velvane.app/Other/MacOS", false},
        {"/home/u/MacOS/game", false},
        {"/home/u/Contents/MacOS", false},
        {"/Applications/Velvane.app/Contents/MacOS/", true},
        {"Velvane.app/Contents/MacOS", true},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(SaveFolder::IsInsideMacAppBundle(c.folder), c.inside);
    }
}

class SaveFolderChoiceTest : public ::testing::Test {
protected:
    fs::path Beside() const { return fs::path(temp_.Path()) / "program"; }
    fs::path Documents() const { return fs::path(temp_.Path()) / "Documents"; }
    fs::path AppData() const { return fs::path(temp_.Path()) / "share"; }
    // Field order is program folder, then Documents, then local application data.
    SystemFolders Folders() const { return {Beside(), Documents(), AppData()}; }
    static fs::path In(const fs::path& folder) { return folder / "Velvane_SaveData"; }

    Testing::TempFolder temp_;
    FaultyFileSystem fileSystem_;
};

TEST_F(SaveFolderChoiceTest, TakesTheFirstWritableCandidateInOrder) {
    // When nothing is blocked, the folder beside the program wins and is created, and later
    // candidates are never touched.
    EXPECT_EQ(SaveFolder::Choose(Folders(), fileSystem_), In(Beside()));
    EXPECT_TRUE(fs::is_directory(In(Beside())));
    EXPECT_FALSE(fs::exists(In(Documents())));
    // The test file is gone again.
    EXPECT_TRUE(fs::is_empty(In(Beside())));
}

TEST_F(SaveFolderChoiceTest, PassesOverUnwritableCandidates) {
    // With k base folders read-only, candidate k+1 is expected; with all three read-only, the
    // result falls back to the relative path.
    for (int readOnlyCount = 1; readOnlyCount <= 3; ++readOnlyCount) {
        SCOPED_TRACE(readOnlyCount);
        // Fresh folders for each case, so that no save folder made by an earlier case is found.
        fs::path base = fs::path(temp_.Path()) / ("case" + std::to_string(readOnlyCount));
        SystemFolders folders{base / "program", base / "Documents", base / "share"};
        FaultyFileSystem fileSystem;
        std::vector<std::unique_ptr<Testing::ReadOnlyFolder>> readOnly;
        for (const fs::path* folder :
             {&folders.ProgramFolder, &folders.Documents, &folders.LocalApplicationData}) {
            // Makes the base folders read-only in candidate order, stopping after readOnlyCount of
            // them.
            if (static_cast<int>(readOnly.size()) < readOnlyCount) {
                readOnly.push_back(std::make_unique<Testing::ReadOnlyFolder>(*folder, fileSystem));
            }
        }
        const fs::path expected[] = {In(folders.Documents), In(folders.LocalApplicationData), fs::path(".")};
        EXPECT_EQ(SaveFolder::Choose(folders, fileSystem), expected[readOnlyCount - 1]);
    }
}

TEST_F(SaveFolderChoiceTest, NeverSavesInsideAnApplicationBundle) {
    fs::path bundle = fs::path(temp_.Path()) / "Velvane.app" / "Contents" / "MacOS";
    SystemFolders folders{bundle, Documents(), AppData()};
    EXPECT_EQ(SaveFolder::Choose(folders, fileSystem_), In(Documents()));
    // The bundle candidate is skipped outright, so its save folder is never even created.
    EXPECT_FALSE(fs::exists(In(bundle)));
}

TEST_F(SaveFolderChoiceTest, AMissingSystemFolderMakesTheCandidateRelative) {
    // Refuse everything so that nothing is created in the working directory.
    fileSystem_.FailWhen(Op::CreateDirectories, [](const fs::path&) { return true; });
    // Empty Documents and application-data paths turn those candidates into the bare relative
    // Velvane_SaveData.
    SystemFolders folders{Beside(), fs::path(), fs::path()};
    EXPECT_EQ(SaveFolder::Choose(folders, fileSystem_), fs::path("."));
    std::vector<fs::path> tried;
    for (const auto& call : fileSystem_.Calls()) {
        tried.push_back(call.Path);
    }
    // The recorded calls show both empty system folders giving the same relative path, each tried
    // in turn before the fallback.
    EXPECT_EQ(tried, (std::vector<fs::path>{In(Beside()), "Velvane_SaveData", "Velvane_SaveData"}));
}

TEST_F(SaveFolderChoiceTest, AFolderWhoseTestFileCannotBeDeletedIsRejected) {
    // Deleting the test file fails only in the first candidate, which is rejected even though the
    // write itself succeeded.
    fileSystem_.FailWhen(Op::DeleteFile,
                         [this](const fs::path& p) { return p.parent_path() == In(Beside()); });
    EXPECT_EQ(SaveFolder::Choose(Folders(), fileSystem_), In(Documents()));
    // The test file stays behind in the rejected folder.
    int leftOver = 0;
    for (const auto& entry : fs::directory_iterator(In(Beside()))) {
        std::string name = entry.path().filename().string();
        EXPECT_EQ(name.rfind(".write_test_", 0), 0u);
        // The test file name is .write_test_ followed by 32 more characters.
        EXPECT_EQ(name.size(), std::string(".write_test_").size() + 32);
        EXPECT_EQ(Testing::ReadAll(entry.path()), "test");
        ++leftOver;
    }
    EXPECT_EQ(leftOver, 1);
}

TEST_F(SaveFolderChoiceTest, OnlyInputOutputAndAccessFailuresRejectACandidate) {
    fileSystem_.FailAt(Op::CreateDirectories, In(Beside()), FaultyFileSystem::Failure::IO);
    // An IO failure makes TryCreateDirectory return false, so Choose moves on to the next
    // candidate.
    EXPECT_FALSE(SaveFolder::TryCreateDirectory(In(Beside()), fileSystem_));
    fileSystem_.FailAt(Op::CreateDirectories, In(Documents()), FaultyFileSystem::Failure::Argument);
    // An Argument failure is thrown out of TryCreateDirectory instead of rejecting the candidate.
    EXPECT_THROW(SaveFolder::TryCreateDirectory(In(Documents()), fileSystem_), Pelmora2D::ArgumentException);
}

TEST_F(SaveFolderChoiceTest, APathThroughAFileFailsTheTestWithoutPermissions) {
    // Works as root too: a file where a folder should be.
    Testing::WriteAll(Beside(), "not a folder");
    // A folder cannot be created below a regular file, so the real file system rejects the program
    // candidate without any injected fault.
    EXPECT_EQ(SaveFolder::Choose(Folders(), fileSystem_), In(Documents()));
}

}  // namespace
}  // namespace Velvane::Saving
