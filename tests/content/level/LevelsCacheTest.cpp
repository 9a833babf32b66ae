/*
 * Checks LevelsCache, which loads level files through the game's services and keeps one shared
 * Level per key. The fixture writes files into a content folder, and the harness records every
 * path opened, so a test can tell a real read from a cache hit. Keys come from CorrectName and
 * paths from LevelPath, which joins the content root, the current aspect ratio's folder and the
 * key.
 */
#include <gtest/gtest.h>

#include "content/level/LevelsCache.h"
#include "engine/util/Exceptions.h"
#include "tests/content/ContentLayerTestSupport.h"
#include "tests/engine/content/ContentTestSupport.h"

namespace Velvane::Content {
namespace {

using Testing::ContentLayer::ScopedAspectRatio;
using Testing::ContentTests::ContentFolderTest;

const char* const kLevel = R"(<level __type__="Level">
  <items __type__="NSMutableArray"/>
  <levelProperties __type__="NSMutableDictionary" Width="960" Height="640"/>
</level>)";

class LevelsCacheTest : public ContentFolderTest {
protected:
    // cache is built before this body runs; that works because the root is looked up at each Load,
    // as TheContentRootIsReadAtEveryLoad shows.
    LevelsCacheTest() { harness.Manager.SetRootDirectory("Assets/Content"); }

    LevelsCache cache{harness.Services()};
};

TEST_F(LevelsCacheTest, ReadsFromTheFolderOfTheAspectRatio) {
    struct Case {
        AspectRatio Aspect;
        const char* Path;
    };
    // The default aspect has no folder of its own, so its path has nothing between Levels and the
    // file name.
    const Case cases[] = {
        {AspectRatio::Aspects()[2], "Assets/Content/Levels/16X9/level12iPhone.xml"},
        {AspectRatio::Aspects()[0], "Assets/Content/Levels/4X3/level12iPhone.xml"},
        {AspectRatio::Default(), "Assets/Content/Levels/level12iPhone.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        ScopedAspectRatio aspect(c.Aspect);
        Write(c.Path, kLevel);
        // A new cache per case, so no record stored by an earlier case can answer this load;
        // Opened is cleared for the same reason.
        LevelsCache fresh(harness.Services());
        harness.Files.Opened.clear();
        std::shared_ptr<Level> level = fresh.Load("level12iPhone");
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->LevelProperties->GetFloat("Width"), 960.0f);
        EXPECT_EQ(harness.Files.Opened, std::vector<std::string>{c.Path});
    }
}

// CorrectName drops every folder part, split at "/" or "\\", so all three names give the key
// level3iPhone. The later loads return the record the first stored, with its added key, and the
// file is opened once.
TEST_F(LevelsCacheTest, ALevelIsReadOnceForItsKeyAndShared) {
    ScopedAspectRatio aspect(AspectRatio::Widest());
    Write("Assets/Content/Levels/16X9/level3iPhone.xml", kLevel);
    std::shared_ptr<Level> first = cache.Load("a/level3iPhone");
    first->LevelProperties->Set("hasDust", true);  // the gameplay may add keys to a cached record
    std::shared_ptr<Level> second = cache.Load("level3iPhone");
    std::shared_ptr<Level> third = cache.Load("b\\c\\level3iPhone");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, third);
    EXPECT_EQ(*second->LevelProperties->Get("hasDust").Boolean(), true);
    EXPECT_EQ(harness.Files.Opened.size(), 1u);
}

// The key keeps ".bak" while LevelPath swaps the last extension for .xml, so both names read the
// same file and hold separate records.
TEST_F(LevelsCacheTest, AnExtensionOfTheNameIsReplacedButKeepsItsOwnKey) {
    ScopedAspectRatio aspect(AspectRatio::Widest());
    Write("Assets/Content/Levels/16X9/level3iPhone.xml", kLevel);
    std::shared_ptr<Level> backup = cache.Load("level3iPhone.bak");
    std::shared_ptr<Level> plain = cache.Load("level3iPhone");
    EXPECT_NE(backup, plain) << "two keys, two records";
    EXPECT_EQ(harness.Files.Opened,
              (std::vector<std::string>{"Assets/Content/Levels/16X9/level3iPhone.xml",
                                        "Assets/Content/Levels/16X9/level3iPhone.xml"}));
}

// Neither a missing file nor one that fails to read leaves a record, so the third load opens the
// file again and succeeds, three opens in all. The reader gets the full path as its name, so the
// path leads the InvalidData message.
TEST_F(LevelsCacheTest, AFailedReadStoresNothing) {
    ScopedAspectRatio aspect(AspectRatio::Widest());
    EXPECT_TRUE(Testing::ThrowsWithMessage<Pelmora2D::FileNotFoundException>(
        [&] { cache.Load("level5iPhone"); }, "Assets/Content/Levels/16X9/level5iPhone.xml"));

    Write("Assets/Content/Levels/16X9/level5iPhone.xml", R"(<level __type__="null"/>)");
    EXPECT_TRUE(Testing::ThrowsWithMessage<Pelmora2D::InvalidDataException>(
        [&] { cache.Load("level5iPhone"); },
        "Assets/Content/Levels/16X9/level5iPhone.xml: the root is null, not a Level."));

    Write("Assets/Content/Levels/16X9/level5iPhone.xml", kLevel);
    EXPECT_NE(cache.Load("level5iPhone"), nullptr);
    EXPECT_EQ(harness.Files.Opened.size(), 3u);
}

TEST_F(LevelsCacheTest, TheContentRootIsReadAtEveryLoad) {
    ScopedAspectRatio aspect(AspectRatio::Default());
    Write("Other/Levels/level1iPhone.xml", kLevel);
    harness.Manager.SetRootDirectory("Other");
    EXPECT_NE(cache.Load("level1iPhone"), nullptr);
    EXPECT_EQ(harness.Files.Opened, std::vector<std::string>{"Other/Levels/level1iPhone.xml"});
}

TEST(LevelsCacheNamesTest, CorrectNameKeepsTheLastSegment) {
    struct Case {
        const char* Name;
        const char* Key;
    };
    const Case cases[] = {
        {"level3iPhone", "level3iPhone"},
        {"a/level3iPhone", "level3iPhone"},
        {"a\\level3iPhone", "level3iPhone"},
        {"a/b\\c", "c"},
        {"a\\b/c", "c"},
        {"a/", ""},
        {"", ""},
        {"level3iPhone.bak", "level3iPhone.bak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(LevelsCache::CorrectName(c.Name), c.Key);
    }
}

// A trailing "/" on the root is not doubled, an empty root adds no leading separator, and an empty
// aspect adds no folder. Only the last extension of the key is replaced, so "level.v2.bak" becomes
// "level.v2.xml".
TEST(LevelsCacheNamesTest, LevelPathsJoinRootFolderAndKey) {
    struct Case {
        const char* Root;
        const char* Aspect;
        const char* Key;
        const char* Path;
    };
    const Case cases[] = {
        {"Assets/Content", "16X9", "level12iPhone", "Assets/Content/Levels/16X9/level12iPhone.xml"},
        {"Assets/Content/", "", "level12iPhone", "Assets/Content/Levels/level12iPhone.xml"},
        {"", "4X3", "level3iPhone.bak", "Levels/4X3/level3iPhone.xml"},
        {"root", "", "level.v2.bak", "root/Levels/level.v2.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(LevelsCache::LevelPath(c.Root, c.Aspect, c.Key), c.Path);
    }
    EXPECT_EQ(LevelsCache::LevelName(12), "level12iPhone");
    EXPECT_EQ(LevelsCache::LevelName(169), "level169iPhone");
}

TEST(LevelsCacheNamesTest, WithoutAGameThereAreNoServicesToTake) {
    EXPECT_THROW(LevelsCache(), Pelmora2D::InvalidOperationException);
}

}  // namespace
}  // namespace Velvane::Content
