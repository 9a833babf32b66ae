/*
 * Tests OneFileResourcesLoader. It answers a request for one named resource by reading that
 * folder's atlas or animation file, its views file and its texture through the harness, and it
 * reports the file's resources through ResourceLoaded. The fixture gives each test a copy of the
 * fixtures, the services and the "Graphics" root. Tests then vary the preferred scale and the
 * fallback flag and check the returned data, the files opened in order, the names reported and the
 * log lines. A failed load is expected to log and then rethrow.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/OneFileResourcesLoader.h"
#include "engine/util/Exceptions.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Content {
namespace {

using Velvane::Testing::TempFolder;
using Velvane::Testing::ThrowsWithMessage;
using Velvane::Testing::ContentTests::ContentFolderTest;
using Velvane::Testing::ContentTests::ContentHarness;
using Velvane::Testing::ContentTests::FixturesFolder;
using Velvane::Testing::ContentTests::LogCapture;
using Velvane::Testing::ContentTests::WriteFile;
using Visual::AnimationData;
using Visual::MovieClipData;
using Visual::SpriteData;

// The fixture content copied into a folder of its own, so a test can add broken files.
class OneFileResourcesLoaderTest : public ContentFolderTest {
protected:
    // Services are set before any Load, because a loader without them is expected to throw
    // InvalidOperationException.
    OneFileResourcesLoaderTest() {
        CopyFixtures();
        loader.SetServices(harness.Services());
        loader.SetGraphicsRootDirectory("Graphics");
        // The listener keeps the reported names in order, so a test can see what one read brought
        // in.
        loader.ResourceLoaded().AddListener(ActionOf<ResourceLoadedEventArgs>(
            [this](ResourceLoadedEventArgs loaded) { reported.push_back(loaded.Name); }));
    }

    OneFileResourcesLoader loader;
    std::vector<std::string> reported;
};

TEST_F(OneFileResourcesLoaderTest, AnAtlasItemComesWithEveryResourceOfItsFileAndTheFoldersSettings) {
    auto badge = loader.Load<SpriteData>("menu/Badge");
    EXPECT_EQ(badge->Name, "menu/Badge");
    EXPECT_EQ(badge->Scale, 1.0f);
    EXPECT_EQ(badge->TexturePath, "Graphics/menu/menu");
    ASSERT_NE(badge->Texture, nullptr);
    EXPECT_EQ(badge->Texture->Width(), 32);
    ASSERT_NE(badge->Config, nullptr);
    // The config comes from the folder's views file, where Badge sets "clickable" to "true".
    EXPECT_EQ(badge->Config->at("clickable"), "true");

    // All four resources of the menu atlas are reported, in file order, though only Badge was
    // asked for; the files are opened in the order atlas JSON, views XML, texture PNG.
    EXPECT_EQ(reported, (std::vector<std::string>{"menu/Play", "menu/Blink", "menu/Star", "menu/Badge"}));
    EXPECT_EQ(harness.Files.Opened,
              (std::vector<std::string>{"Graphics/menu/menu.json", "Graphics/menu/views.xml",
                                        "Graphics/menu/menu.png"}));
    EXPECT_EQ(loader.Load<MovieClipData>("menu/Blink")->Frames.size(), 3u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(OneFileResourcesLoaderTest, TheHalfScaleSetIsReadWhereItExistsAndTheDefaultSetOtherwise) {
    loader.SetFallbackToDefaultScaleFactor(true);
    loader.SetPrefferedScaleFactor(0.5f);
    // The suffix for 0.5 is "_x2", the inverse of the scale, so the half-scale files are
    // menu_x2.json and menu_x2.png.
    ASSERT_EQ(loader.Suffix(), "_x2");

    auto play = loader.Load<SpriteData>("menu/Play");
    EXPECT_EQ(play->Scale, 0.5f);
    EXPECT_EQ(play->TexturePath, "Graphics/menu/menu_x2");
    // The half-scale atlas has its own texture, 64 pixels wide against 32 for the default one.
    EXPECT_EQ(play->Texture->Width(), 64);
    EXPECT_TRUE(log.Entries().empty());

    // Star is missing from the half-scale atlas, and the level folder has no half-scale atlas: both
    // fall back to the default set, with one warning each. The level atlas says its own scale is
    // 0.5.
    auto star = loader.Load<SpriteData>("menu/Star");
    EXPECT_EQ(star->Scale, 1.0f);
    EXPECT_EQ(star->TexturePath, "Graphics/menu/menu");
    auto stone = loader.Load<SpriteData>("level/Stone");
    EXPECT_EQ(stone->Scale, 2.0f);
    EXPECT_EQ(stone->TexturePath, "Graphics/level/level");

    // Each fallback logs one line naming the resource and the suffix that failed, and the data
    // then comes from the default set.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "Velvane.Content ResourceFallback: Resource menu/Star at scale _x2 failed; trying "
                  "default scale",
                  "Velvane.Content ResourceFallback: Resource level/Stone at scale _x2 failed; trying "
                  "default scale",
              }));
    EXPECT_EQ(log.Entries()[0].Level, Diagnostics::LogLevel::Warning);
    // Each entry's Failure holds the cause: for Star a KeyNotFoundException, because the
    // half-scale atlas lacks the name; for Stone a FileNotFoundException, because level_x2.json
    // does not exist.
    EXPECT_THROW(std::rethrow_exception(log.Entries()[0].Failure), KeyNotFoundException);
    EXPECT_THROW(std::rethrow_exception(log.Entries()[1].Failure), FileNotFoundException);
}

TEST_F(OneFileResourcesLoaderTest, WithoutFallbackAMissingScaledFileFailsAndIsLoggedOnce) {
    loader.SetPrefferedScaleFactor(0.5f);
    // Without fallback, the scaled failure is passed on unchanged and names the missing half-scale
    // file.
    EXPECT_TRUE(ThrowsWithMessage<FileNotFoundException>([&] { loader.Load<SpriteData>("level/Stone"); },
                                                         "Graphics/level/level_x2.json"));
    EXPECT_TRUE(ThrowsWithMessage<KeyNotFoundException>([&] { loader.Load<SpriteData>("menu/Star"); },
                                                        "Cannot find resource menu/Star"));
    // Each failed request logs one ResourceFailed line at Error level and no fallback warning.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Velvane.Content ResourceFailed: Could not load resource level/Stone",
                               "Velvane.Content ResourceFailed: Could not load resource menu/Star"}));
    EXPECT_EQ(log.Entries()[0].Level, Diagnostics::LogLevel::Error);

    // Missing at both scales: the default-scale failure is the one passed on.
    loader.SetFallbackToDefaultScaleFactor(true);
    // With fallback on and neither file present, the default-scale failure is the one thrown, so
    // the message names nowhere.json, not nowhere_x2.json.
    EXPECT_TRUE(ThrowsWithMessage<FileNotFoundException>([&] { loader.Load<SpriteData>("nowhere/Thing"); },
                                                         "Graphics/nowhere/nowhere.json"));
}

TEST_F(OneFileResourcesLoaderTest, BadRequestsFail) {
    // A name without a folder part is refused with ArgumentException, because the folder picks the
    // file to read.
    EXPECT_THROW(loader.Load<SpriteData>("Play"), ArgumentException);
    // Asking for a sprite as a movie clip, or the reverse, is an InvalidCastException, not a
    // missing key.
    EXPECT_THROW(loader.Load<MovieClipData>("menu/Play"), InvalidCastException);
    EXPECT_THROW(loader.Load<SpriteData>("menu/Blink"), InvalidCastException);
    EXPECT_TRUE(ThrowsWithMessage<KeyNotFoundException>([&] { loader.Load<AnimationData>("menu/Outro"); },
                                                        "Cannot find resource menu/Outro"));
    EXPECT_EQ(log.Entries().size(), 4u);
}

TEST_F(OneFileResourcesLoaderTest, AnimationsComeFromTheFoldersAnimationFileAtEveryScale) {
    loader.SetPrefferedScaleFactor(0.5f);
    auto screen = loader.Load<AnimationData>("menu/Screen");
    EXPECT_EQ(screen->Frames.size(), 2u);
    // At half scale only animations.xml is opened: animations have no scaled file, and this read
    // opens no texture or views file.
    EXPECT_EQ(harness.Files.Opened, std::vector<std::string>{"Graphics/menu/animations.xml"});
    EXPECT_EQ(reported, (std::vector<std::string>{"menu/Intro", "menu/Screen", "menu/Empty"}));

    // A folder without animations.xml fails with that file's path in the message.
    EXPECT_TRUE(ThrowsWithMessage<FileNotFoundException>([&] { loader.Load<AnimationData>("level/Intro"); },
                                                         "Graphics/level/animations.xml"));
}

// A faulty file fails the load with the kind of its fault and reports none of its resources.
// Invalid data is not retried at the default scale; every other fault is (an animation file is the
// same at every scale, so the retry fails alike). The half-scale set exists for neither folder
// "broken", so an atlas is always read after a fallback from the missing half-scale file.
TEST_F(OneFileResourcesLoaderTest, FaultyFilesFailWithTheirKindsNamingTheFileAndReportNothing) {
    // A valid clip comes before each bad one, which shows that even a good resource from a faulty
    // file is not reported.
    const std::string goodClip = R"(<Good type="animation"><children/><frames><f/></frames></Good>)";
    struct Case {
        std::string file;
        std::string text;
        ResourceKind kind;
        std::string name;
        std::string failure;
        std::string messageStart;
        bool fallsBack;
    } cases[] = {
        {"Graphics/broken/broken.json", R"({"meta": {"image": "broken.png"}, "frames": {"A": {}}})",
         ResourceKind::SpriteData, "broken/A", "InvalidDataException",
         "broken/broken.json: frame \"A\" has no frame rectangle.", true},
        {"Graphics/broken/broken.json", R"({"meta": {"image": "broken.png"}, "frames": {},})",
         ResourceKind::SpriteData, "broken/A", "InvalidDataException", "broken/broken.json: ", true},
        {"Graphics/menu/views.xml", "<views><Badge><config a='1'></Badge></views>", ResourceKind::SpriteData,
         "menu/Badge", "XmlException", "Graphics/menu/views.xml: ", true},
        {"Graphics/broken/animations.xml", "<a>" + goodClip + "<Bad type='animation'><children/></Bad></a>",
         ResourceKind::AnimationData, "broken/Good", "InvalidDataException",
         "Graphics/broken/animations.xml: resource \"broken/Bad\": the clip has no frames element.", false},
        {"Graphics/broken/animations.xml",
         "<a>" + goodClip +
             "<Bad type='animation'><children/><frames><f><X alpha='x'/></f></frames></Bad></a>",
         ResourceKind::AnimationData, "broken/Good", "FormatException",
         "Graphics/broken/animations.xml: resource \"broken/Bad\": ", true},
        {"Graphics/broken/animations.xml",
         "<a>" + goodClip +
             "<Bad type='animation'><children/><frames><f><X color='99999999999'/></f></frames></Bad></a>",
         ResourceKind::AnimationData, "broken/Good", "OverflowException",
         "Graphics/broken/animations.xml: resource \"broken/Bad\": ", true},
        {"Graphics/broken/animations.xml",
         "<a>" + goodClip +
             "<Bad type='animation'><children/><frames><f><X scale='1'/></f></frames></Bad></a>",
         ResourceKind::AnimationData, "broken/Good", "IndexOutOfRangeException",
         "Graphics/broken/animations.xml: resource \"broken/Bad\": ", true},
        {"Graphics/broken/animations.xml", "<a>" + goodClip + "<Bad><children/><frames/></Bad></a>",
         ResourceKind::AnimationData, "broken/Good", "KeyNotFoundException",
         "Graphics/broken/animations.xml: resource \"broken/Bad\" has no type.", true},
        {"Graphics/broken/animations.xml", "<a>" + goodClip + "<Bad type='sprite'/></a>",
         ResourceKind::AnimationData, "broken/Good", "KeyNotFoundException",
         "Graphics/broken/animations.xml: resource \"broken/Bad\" has the unknown type \"sprite\".", true},
        {"Graphics/broken/animations.xml", "<a>" + goodClip, ResourceKind::AnimationData, "broken/Good",
         "XmlException", "Graphics/broken/animations.xml: ", true},
        {"Graphics/broken/animations.xml", goodClip + goodClip, ResourceKind::AnimationData, "broken/Good",
         "XmlException", "Graphics/broken/animations.xml: the document has more than one root element.",
         true},
        {"Graphics/broken/animations.xml", "", ResourceKind::AnimationData, "broken/Good", "XmlException",
         "Graphics/broken/animations.xml: ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case gets its own folder, harness, log and loader, so nothing cached or logged in
        // one case reaches the next.
        TempFolder own;
        ContentHarness content(own.Path());
        std::filesystem::copy(FixturesFolder(), own.Path(), std::filesystem::copy_options::recursive);
        WriteFile(own.Path(), c.file, c.text);
        // broken.png is a copy of a real picture, so the only fault in each case is the one
        // written into its file.
        WriteFile(own.Path(), "Graphics/broken/broken.png",
                  Velvane::Testing::ContentTests::ReadFixture("Graphics/level/level.png"));
        LogCapture ownLog;
        OneFileResourcesLoader ownLoader;
        ownLoader.SetServices(content.Services());
        ownLoader.SetGraphicsRootDirectory("Graphics");
        // Half scale with fallback lets each case show whether its fault is retried at the default
        // scale.
        ownLoader.SetPrefferedScaleFactor(0.5f);
        ownLoader.SetFallbackToDefaultScaleFactor(true);
        std::vector<std::string> ownReported;
        ownLoader.ResourceLoaded().AddListener(ActionOf<ResourceLoadedEventArgs>(
            [&ownReported](ResourceLoadedEventArgs loaded) { ownReported.push_back(loaded.Name); }));
        try {
            ownLoader.Load(c.kind, c.name);
            ADD_FAILURE() << "nothing was thrown";
        } catch (const Exception& failure) {
            EXPECT_EQ(failure.TypeName(), c.failure);
            // rfind with start position 0 can only match at the front, so this checks that the
            // message begins with messageStart.
            EXPECT_EQ(std::string(failure.what()).rfind(c.messageStart, 0), 0u) << failure.what();
        }
        EXPECT_TRUE(ownReported.empty()) << "nothing of a faulty file is reported";
        // A faulty file stops the load before any texture is created.
        EXPECT_EQ(content.Renderer.TexturesCreated(), 0);
        ASSERT_FALSE(ownLog.Lines().empty());
        EXPECT_EQ(ownLog.Lines().back(), "Velvane.Content ResourceFailed: Could not load resource " + c.name);
        const std::string fallback = "Velvane.Content ResourceFallback: Resource " + c.name +
                                     " at scale _x2 failed; trying default scale";
        // The expected log is the final ResourceFailed line, preceded by one fallback warning when
        // the case is retried. For example, the "no frames element" case expects one line and the
        // missing-type case expects two.
        std::vector<std::string> expected{ownLog.Lines().back()};
        if (c.fallsBack) {
            expected.insert(expected.begin(), fallback);
        }
        EXPECT_EQ(ownLog.Lines(), expected);
    }
}

TEST_F(OneFileResourcesLoaderTest, AMalformedFileIsNotRetriedAtTheDefaultScale) {
    // Play's record has no frame rectangle, so the half-scale atlas exists but holds invalid data.
    Write("Graphics/menu/menu_x2.json",
          R"({"meta": {"image": "menu_x2.png"}, "frames": {"Play": {"rotated": true}}})");
    loader.SetPrefferedScaleFactor(0.5f);
    loader.SetFallbackToDefaultScaleFactor(true);
    EXPECT_THROW(loader.Load<SpriteData>("menu/Play"), InvalidDataException);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"Velvane.Content ResourceFailed: Could not load resource menu/Play"});
    // menu.json is never opened, which shows there was no default-scale retry; views.xml is still
    // read as part of the same attempt.
    EXPECT_EQ(harness.Files.Opened,
              (std::vector<std::string>{"Graphics/menu/menu_x2.json", "Graphics/menu/views.xml"}));
}

TEST_F(OneFileResourcesLoaderTest, AMissingTextureFailsTheLoadAfterTheContentManagerLoggedIt) {
    // The atlas stays and only its texture is removed, so the failure comes from the content
    // manager.
    std::filesystem::remove(folder.Path() + "/Graphics/level/level.png");
    EXPECT_TRUE(ThrowsWithMessage<FileNotFoundException>([&] { loader.Load<SpriteData>("level/Stone"); },
                                                         "Graphics/level/level.png"));
    // The manager logs the texture path without its extension, then the loader logs the requested
    // resource name.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Velvane.Content TextureFailed: Could not load texture Graphics/level/level",
                               "Velvane.Content ResourceFailed: Could not load resource level/Stone",
                           }));
    // Nothing is reported when the texture fails, though the atlas itself was read.
    EXPECT_TRUE(reported.empty());
}

TEST_F(OneFileResourcesLoaderTest, ViewSettingsAreReadOncePerFolder) {
    loader.Load<SpriteData>("menu/Play");
    // Loading Play has already read menu's views file; clearing here leaves only the reads that
    // GetViews does itself.
    harness.Files.Opened.clear();
    EXPECT_EQ(loader.GetViews("menu").size(), 2u);
    EXPECT_TRUE(loader.GetViews("level").empty()) << "the level folder has no views file";
    // Only level's views file is tried: menu's settings come without a read, and level's missing
    // file yields an empty set.
    EXPECT_EQ(harness.Files.Opened, std::vector<std::string>{"Graphics/level/views.xml"});
}

TEST(OneFileResourcesLoaderNameTest, TheTextureNameIsTheFolderWithItsSlash) {
    EXPECT_EQ(OneFileResourcesLoader::GetTextureName("menu/Play"), "menu/");
    // The name stops at the first slash, so a deeper path still gives its top folder; a name
    // without a slash gives an empty string.
    EXPECT_EQ(OneFileResourcesLoader::GetTextureName("menu/sub/Play"), "menu/");
    EXPECT_EQ(OneFileResourcesLoader::GetTextureName("Play"), "");
}

}  // namespace
}  // namespace Pelmora2D::Content
