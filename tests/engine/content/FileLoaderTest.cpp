/*
 * Checks the file layer under the content system: FileLoader resolving paths against the program
 * folder or a given base folder, PathUtil joining paths and swapping extensions, ContentUtil
 * turning a scale into a file-name suffix, and the text and equality of ContentFormats. Each test
 * builds its own loader, mostly over a TempFolder filled through WriteFile, so no test depends on
 * another test's files or on the working folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "engine/content/ContentFormats.h"
#include "engine/content/ContentUtil.h"
#include "engine/content/FileLoader.h"
#include "engine/content/PathUtil.h"
#include "engine/util/Exceptions.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Content {
namespace {

using Velvane::Testing::TempFolder;
using Velvane::Testing::ThrowsWithMessage;
using Velvane::Testing::ContentTests::WriteFile;

std::string ReadAll(std::istream& stream) {
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

TEST(FileLoaderTest, ResolvesPathsAgainstTheProgramFolder) {
    // On Linux /proc/self/exe links to the running test program, so its parent is the folder
    // ProgramDirectory is expected to report.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(FileLoader::ProgramDirectory(), program.parent_path().string());

    // The test program itself lies in the program folder: opening it by its bare name proves that
    // relative paths do not depend on the working folder.
    std::filesystem::path oldWorkingFolder = std::filesystem::current_path();
    // With the working folder at the filesystem root, the bare program name would not be found if
    // the loader resolved it against the working folder.
    std::filesystem::current_path("/");
    FileLoader loader;
    std::unique_ptr<std::istream> stream = loader.OpenStream(program.filename().string());
    // The old folder is restored before the ASSERT below, because a failed ASSERT leaves the test
    // at once and every later test would run in the root folder.
    std::filesystem::current_path(oldWorkingFolder);
    ASSERT_NE(stream, nullptr);
    char magic[4] = {};
    stream->read(magic, 4);
    // An executable starts with the ELF magic bytes; the literal is split because in "\x7fELF" the
    // E would be read as a third hex digit of the escape.
    EXPECT_EQ(std::string(magic, 4),
              "\x7f"
              "ELF");
}

TEST(FileLoaderTest, BackslashesAndAbsolutePathsOpenTheSameFile) {
    TempFolder folder;
    WriteFile(folder.Path(), "menu/whitePixel.png", "pixel");
    FileLoader loader(folder.Path());
    // Three spellings of one file: relative with a slash, relative with a backslash, and absolute,
    // which must win over the base folder.
    for (const std::string& path : std::vector<std::string>{"menu/whitePixel.png", "menu\\whitePixel.png",
                                                            folder.Path() + "/menu/whitePixel.png"}) {
        SCOPED_TRACE(path);
        std::unique_ptr<std::istream> stream = loader.OpenFile(path);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(ReadAll(*stream), "pixel");
    }
}

TEST(FileLoaderTest, AFileThatCannotBeOpenedIsNotFoundWithThePathAsGiven) {
    TempFolder folder;
    WriteFile(folder.Path(), "menu/a.png", "x");
    FileLoader loader(folder.Path());
    // Missing file, missing folder, a folder rather than a file, a backslash path.
    for (std::string path : {"menu/missing.png", "nowhere/a.png", "menu", "menu\\missing.png", ""}) {
        SCOPED_TRACE(path);
        // OpenStream reports a miss with a null stream, and OpenFile reports it with
        // FileNotFoundException whose message holds the path exactly as passed, backslash or empty
        // string included.
        EXPECT_EQ(loader.OpenStream(path), nullptr);
        EXPECT_TRUE(ThrowsWithMessage<FileNotFoundException>([&] { loader.OpenFile(path); }, path));
    }
}

TEST(PathUtilTest, CombineJoinsPartsLikeThePlatformJoin) {
    struct Case {
        std::vector<std::string> parts;
        std::string joined;
    } cases[] = {
        {{"Assets/Content", "menu/whitePixel.png"}, "Assets/Content/menu/whitePixel.png"},
        {{"Assets/Content/", "Graphics", "menu/menu.json"}, "Assets/Content/Graphics/menu/menu.json"},
        {{"", "Graphics", "menu/menu.json"}, "Graphics/menu/menu.json"},
        {{"Content", "", "a.xml"}, "Content/a.xml"},
        {{"Content", "/abs/a.xml"}, "/abs/a.xml"},
        {{"Content", "Graphics", "/abs", "a.xml"}, "/abs/a.xml"},
        {{"only"}, "only"},
    };
    // Example: {"Content", "Graphics", "/abs", "a.xml"} gives "/abs/a.xml" because an absolute
    // part drops everything before it; empty parts add no separator and a trailing slash is not
    // doubled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.joined);
        std::string joined;
        switch (c.parts.size()) {
            case 1:
                joined = PathUtil::Combine(c.parts[0]);
                break;
            case 2:
                joined = PathUtil::Combine(c.parts[0], c.parts[1]);
                break;
            case 3:
                joined = PathUtil::Combine(c.parts[0], c.parts[1], c.parts[2]);
                break;
            default:
                joined = PathUtil::Combine(c.parts[0], c.parts[1], c.parts[2], c.parts[3]);
                break;
        }
        EXPECT_EQ(joined, c.joined);
    }
    // Combining no parts at all must throw IndexOutOfRangeException rather than return an empty
    // path.
    EXPECT_THROW(PathUtil::Combine(std::initializer_list<std::string_view>{}), IndexOutOfRangeException);
}

TEST(PathUtilTest, ChangeExtensionReplacesOnlyTheLastSegmentsExtension) {
    struct Case {
        const char* name;
        const char* changed;
    } cases[] = {
        {"menu/whitePixel", "menu/whitePixel.png"},
        {"menu/a.jpg", "menu/a.png"},
        {"menu/a.b.c", "menu/a.b.png"},
        {"menu.v2/a", "menu.v2/a.png"},
        {"menu/a.", "menu/a.png"},
        {"a", "a.png"},
    };
    // Only a dot after the last slash counts: "menu.v2/a" gains ".png", "menu/a.b.c" loses just
    // ".c", and the trailing dot of "menu/a." is replaced too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathUtil::ChangeExtension(c.name, ".png"), c.changed);
    }
}

TEST(ContentUtilTest, ScaleSuffixIsTheInverseScaleWithUnderscoreForThePoint) {
    struct Case {
        float scale;
        const char* suffix;
    } cases[] = {{1.0f, ""},      {0.5f, "_x2"},   {0.25f, "_x4"},
                 {2.0f, "_x0_5"}, {0.4f, "_x2_5"}, {0.3f, "_x3_3333333"}};
    // The suffix is "_x" plus the inverse of the scale with the point written as an underscore:
    // 0.4 gives 1 / 0.4 = 2.5, so "_x2_5"; scale 1 gives no suffix.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(ContentUtil::GetResourcesSuffix(c.scale), c.suffix);
    }
}

TEST(ContentFormatsTest, DefaultFormatsTextAndEquality) {
    const ContentFormats& formats = ContentFormats::Default;
    EXPECT_EQ(formats.Image(), ".png");
    EXPECT_EQ(formats.Sound(), ".wav");
    EXPECT_EQ(formats.Song(), ".flac");
    EXPECT_EQ(formats.ToString(), "ContentFormats { Image = .png, Sound = .wav, Song = .flac }");
    EXPECT_EQ(formats, ContentFormats(".png", ".wav", ".flac"));
    // Extensions are compared as exact text, so ".PNG" differs from ".png".
    EXPECT_NE(formats, ContentFormats(".PNG", ".wav", ".flac"));
    EXPECT_NE(formats, ContentFormats(".png", ".wav", ".ogg"));
}

}  // namespace
}  // namespace Pelmora2D::Content
