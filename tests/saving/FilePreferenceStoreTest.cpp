/*
 * Tests a file-backed preference store that writes each named text file into a save folder through
 * a temporary copy and a rename, reads it back, and moves unreadable files aside. Each test gets a
 * fresh temporary folder and a fault-injecting file system shared with the store, so a test can
 * make chosen operations throw and then check what is left on disk. The store's folder sits two
 * levels below the temporary folder, so the first write must also create the missing parents.
 */
#include <gtest/gtest.h>

#include "engine/util/Exceptions.h"
#include "saving/FilePreferenceStore.h"
#include "tests/saving/FaultyFileSystem.h"
#include "tests/saving/Files.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Saving {
namespace {

using Testing::FaultyFileSystem;
using Op = FaultyFileSystem::Operation;
namespace fs = std::filesystem;

class FilePreferenceStoreTest : public ::testing::Test {
protected:
    fs::path Folder() const { return fs::path(temp_.Path()) / "deep" / "Velvane_SaveData"; }

    Testing::TempFolder temp_;
    std::shared_ptr<FaultyFileSystem> fileSystem_ = std::make_shared<FaultyFileSystem>();
    // Declared after fileSystem_ because members are initialised in declaration order, so the
    // shared pointer already exists when the store is built.
    FilePreferenceStore store_{fileSystem_, Folder()};
};

TEST_F(FilePreferenceStoreTest, WritesTheTextThroughATemporaryFileAndCreatesTheFolder) {
    store_.Write("a.json", "{}");
    EXPECT_EQ(Testing::ReadAll(Folder() / "a.json"), "{}");
    EXPECT_FALSE(fs::exists(Folder() / "a.json.tmp"));
    // Exactly one rename shows that the text went to a.json.tmp first and was then moved over
    // a.json.
    EXPECT_EQ(fileSystem_->CountOf(Op::Rename), 1);
    EXPECT_EQ(store_.Read("a.json"), std::optional<std::string>("{}"));
    EXPECT_EQ(store_.Read("missing.json"), std::nullopt);
    EXPECT_EQ(store_.Name(), "FilePreferenceStore");
}

TEST_F(FilePreferenceStoreTest, AFailedWriteLeavesTheOldContentAndNoTemporaryFile) {
    store_.Write("a.json", "old");
    // Each pass injects a failure at one step of the write: first writing the temporary file, then
    // renaming it. In both cases the store must remove the temporary file and keep the old a.json.
    for (Op failing : {Op::WriteFile, Op::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        // Drops the previous pass's rule so that only one step fails at a time.
        fileSystem_->ClearFailures();
        fileSystem_->FailWhen(
            failing, [](const fs::path&) { return true; }, FaultyFileSystem::Failure::IO);
        EXPECT_THROW(store_.Write("a.json", "new content"), Pelmora2D::IOException);
        EXPECT_EQ(Testing::ReadAll(Folder() / "a.json"), "old");
        EXPECT_FALSE(fs::exists(Folder() / "a.json.tmp"));
    }
}

TEST_F(FilePreferenceStoreTest, MovingAsideReplacesAnEarlierUnreadableCopy) {
    Testing::WriteAll(Folder() / "a.json", "first");
    // The returned name is relative to the folder and is formed by appending .unreadable.
    EXPECT_EQ(store_.MoveAside("a.json"), "a.json.unreadable");
    Testing::WriteAll(Folder() / "a.json", "second");
    // The second move must replace the earlier a.json.unreadable rather than fail because the
    // target already exists.
    store_.MoveAside("a.json");
    EXPECT_FALSE(fs::exists(Folder() / "a.json"));
    EXPECT_EQ(Testing::ReadAll(Folder() / "a.json.unreadable"), "second");
}

TEST_F(FilePreferenceStoreTest, ReadingAFolderIsAnInputOutputFailure) {
    // A directory carries the file's name, so reading throws an IO exception instead of returning
    // nullopt as it does for a missing file.
    fs::create_directories(Folder() / "a.json");
    EXPECT_THROW(store_.Read("a.json"), Pelmora2D::IOException);
}

}  // namespace
}  // namespace Velvane::Saving
