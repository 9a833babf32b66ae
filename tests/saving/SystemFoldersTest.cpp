/*
 * Checks how SystemFolders chooses the program, documents and local data folders.
 * DocumentsFromUserDirs reads a user-dirs text for its documents entry and swaps a leading $HOME
 * for the given home folder. Resolve takes the program folder, the home folder, an XDG data home
 * string and an optional user-dirs text, so every case but the last runs on given values rather
 * than on this machine. Only FromOperatingSystem asks the running system, and only for where this
 * program lies.
 */
#include <gtest/gtest.h>

#include "saving/SystemFolders.h"

namespace Velvane::Saving {
namespace {

namespace fs = std::filesystem;

TEST(SystemFoldersTest, ReadsTheDocumentsEntryOfTheUserDirsFile) {
    struct Case {
        const char* text;
        std::optional<fs::path> expected;
    };
    // Later entries win, the value must be quoted and closed, an escaped quote stays in the path,
    // and spaces around the equals sign and a trailing CR are allowed. $HOME only counts when a
    // slash follows it, so $HOMEWORK fails. Relative paths and commented lines give nothing.
    const Case cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", fs::path("/home/u/Documents")},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         fs::path("/home/u/Dokumente")},
        {"XDG_DOCUMENTS_DIR=\"/data/Mes documents\"", fs::path("/data/Mes documents")},
        {"  XDG_DOCUMENTS_DIR = \"$HOME/A\\\"B\"\r\n", fs::path("/home/u/A\"B")},
        {"XDG_DOCUMENTS_DIR=\"$HOME/One\"\nXDG_DOCUMENTS_DIR=\"$HOME/Two\"\n", fs::path("/home/u/Two")},
        {"XDG_DOCUMENTS_DIR=\"relative/path\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=$HOME/Documents\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOME/unclosed\n", std::nullopt},
        {"#XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        // Each failure then prints the input text, so the failing case can be found.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SystemFolders::DocumentsFromUserDirs(c.text, "/home/u"), c.expected);
    }
}

TEST(SystemFoldersTest, FallsBackToFoldersInTheHomeFolder) {
    // No data home and no user-dirs text, so both folders fall back to paths under the home
    // folder.
    SystemFolders folders = SystemFolders::Resolve("/opt/velvane", "/home/u", "", std::nullopt);
    EXPECT_EQ(folders.ProgramFolder, fs::path("/opt/velvane"));
    EXPECT_EQ(folders.Documents, fs::path("/home/u/Documents"));
    EXPECT_EQ(folders.LocalApplicationData, fs::path("/home/u/.local/share"));

    folders = SystemFolders::Resolve("/opt/velvane", "/home/u", "/data/xdg",
                                     std::string("XDG_DOCUMENTS_DIR=\"$HOME/Docs\""));
    EXPECT_EQ(folders.Documents, fs::path("/home/u/Docs"));
    EXPECT_EQ(folders.LocalApplicationData, fs::path("/data/xdg"));

    // A relative XDG_DATA_HOME is ignored.
    folders = SystemFolders::Resolve("/opt/velvane", "/home/u", "data", std::nullopt);
    EXPECT_EQ(folders.LocalApplicationData, fs::path("/home/u/.local/share"));
}

TEST(SystemFoldersTest, WithoutAHomeFolderTheSystemFoldersAreEmpty) {
    // Even a user-dirs entry built on $HOME gives nothing once the home folder is empty.
    SystemFolders folders =
        SystemFolders::Resolve("/opt/velvane", "", "", std::string("XDG_DOCUMENTS_DIR=\"$HOME/D\""));
    EXPECT_TRUE(folders.Documents.empty());
    EXPECT_TRUE(folders.LocalApplicationData.empty());
}

TEST(SystemFoldersTest, TheOperatingSystemGivesTheFolderOfThisProgram) {
    SystemFolders folders = SystemFolders::FromOperatingSystem();
    // This passes only when a file named desktop_tests lies in the reported folder, so it depends
    // on the name and place of the test program.
    EXPECT_TRUE(fs::exists(folders.ProgramFolder / "desktop_tests"));
}

}  // namespace
}  // namespace Velvane::Saving
