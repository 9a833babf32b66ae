/*
 * Tests SpriteLoaderCache in front of a OneFileResourcesLoader, the chain that a default
 * GameConfig is expected to build. One request through the cache reads a whole folder through the
 * inner loader and keeps what it reports, so later requests for that folder open no file. A new
 * scale drops the cached texture data, a texture disposed by the content manager is reloaded on
 * demand, and a failed read leaves earlier entries usable.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/OneFileResourcesLoader.h"
#include "engine/content/SpriteLoaderCache.h"
#include "engine/core/GameConfig.h"
#include "engine/util/Exceptions.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Content {
namespace {

using Velvane::Testing::ContentTests::ContentFolderTest;
using Velvane::Testing::ContentTests::WriteFile;
using Visual::AnimationData;
using Visual::MovieClipData;
using Visual::SpriteData;

// The game's chain (the cache over the file-reading loader) over a copy of the fixtures.
class SpriteLoaderCacheTest : public ContentFolderTest {
protected:
    SpriteLoaderCacheTest() {
        CopyFixtures();
        // Both loaders get the services; the root is set only on the cache and reaches the inner
        // loader through it.
        inner->SetServices(harness.Services());
        cache.SetServices(harness.Services());
        cache.SetGraphicsRootDirectory("Graphics");
        cache.ResourceLoaded().AddListener(ActionOf<ResourceLoadedEventArgs>(
            [this](ResourceLoadedEventArgs loaded) { cached.push_back(loaded.Name); }));
    }

    // Returned by reference so that tests can clear the list between steps.
    std::vector<std::string>& Opened() { return harness.Files.Opened; }

    std::shared_ptr<OneFileResourcesLoader> inner = std::make_shared<OneFileResourcesLoader>();
    SpriteLoaderCache cache{inner};
    std::vector<std::string> cached;
};

TEST_F(SpriteLoaderCacheTest, OneRequestCachesTheWholeFolder) {
    auto play = cache.Load<SpriteData>("menu/Play");
    EXPECT_EQ(cached, (std::vector<std::string>{"menu/Play", "menu/Blink", "menu/Star", "menu/Badge"}));
    Opened().clear();

    EXPECT_EQ(cache.Load<SpriteData>("menu/Play"), play);
    EXPECT_EQ(cache.Load<SpriteData>("menu\\Play"), play) << "a backslash name finds the same entry";
    EXPECT_EQ(cache.Load<MovieClipData>("menu/Blink")->Frames.size(), 3u);
    // The sprites of one atlas share one texture object.
    EXPECT_EQ(cache.Load<SpriteData>("menu/Star")->Texture, play->Texture);
    EXPECT_TRUE(Opened().empty()) << "no file is read for a cached folder";
    // The cache keeps kinds apart: a cached sprite asked for as a clip still fails.
    EXPECT_THROW(cache.Load<MovieClipData>("menu/Play"), InvalidCastException);

    auto intro = cache.Load<AnimationData>("menu/Intro");
    Opened().clear();
    EXPECT_EQ(cache.Load<AnimationData>("menu/Screen")->Frames.size(), 2u);
    // After one animation read, the other animations of menu are served from the cache.
    EXPECT_EQ(cache.Load<AnimationData>("menu/Intro"), intro);
    EXPECT_TRUE(Opened().empty());
}

TEST_F(SpriteLoaderCacheTest, ANewScaleEmptiesTheTextureDataOnceAndReachesTheInnerLoader) {
    cache.Load<SpriteData>("menu/Play");
    cache.Load<AnimationData>("menu/Intro");

    cache.SetPrefferedScaleFactor(0.5f);
    // The scale is passed on to the inner loader, whose suffix becomes "_x2".
    EXPECT_EQ(inner->PrefferedScaleFactor(), 0.5f);
    EXPECT_EQ(inner->Suffix(), "_x2");
    Opened().clear();
    EXPECT_EQ(cache.Load<SpriteData>("menu/Play")->Scale, 0.5f);
    // The cached sprite data was dropped, so Play is read again from the half-scale atlas.
    EXPECT_EQ(Opened().front(), "Graphics/menu/menu_x2.json");

    cache.SetPrefferedScaleFactor(0.5f);
    Opened().clear();
    EXPECT_EQ(cache.Load<SpriteData>("menu/Play")->Scale, 0.5f);
    cache.Load<AnimationData>("menu/Intro");
    EXPECT_TRUE(Opened().empty()) << "the same scale again keeps the cache; animations are not texture data";

    cache.SetPrefferedScaleFactor(1);
    // Back at scale 1 the inner suffix is nullopt rather than an empty string, and the default
    // atlas is read again.
    EXPECT_EQ(inner->Suffix(), std::nullopt);
    EXPECT_EQ(cache.Load<SpriteData>("menu/Play")->Scale, 1.0f);
    EXPECT_EQ(Opened().front(), "Graphics/menu/menu.json");
}

TEST_F(SpriteLoaderCacheTest, ADefaultScaleRereadNeverReplacesScaledData) {
    cache.SetFallbackToDefaultScaleFactor(true);
    EXPECT_TRUE(inner->FallbackToDefaultScaleFactor());
    cache.SetPrefferedScaleFactor(0.5f);
    auto play = cache.Load<SpriteData>("menu/Play");
    ASSERT_EQ(play->Scale, 0.5f);

    // Star is only in the default atlas: its reread reports Play at scale 1 too.
    EXPECT_EQ(cache.Load<SpriteData>("menu/Star")->Scale, 1.0f);
    EXPECT_EQ(cache.Load<SpriteData>("menu/Play"), play);
    EXPECT_EQ(std::count(cached.begin(), cached.end(), "menu/Play"), 1);
}

TEST_F(SpriteLoaderCacheTest, CachedDataGetsALiveTextureAfterTheContentManagerUnloads) {
    auto play = cache.Load<SpriteData>("menu/Play");
    std::shared_ptr<Graphics::ITexture> old = play->Texture;
    // Unload disposes the atlas texture while the cache still holds the SpriteData that points at
    // it.
    harness.Manager.Unload();
    ASSERT_TRUE(old->IsDisposed());
    Opened().clear();

    auto again = cache.Load<SpriteData>("menu/Play");
    EXPECT_EQ(again, play);
    ASSERT_NE(again->Texture, nullptr);
    // The same data object gets a new, live texture, and only the PNG is reopened, not the atlas.
    EXPECT_NE(again->Texture, old);
    EXPECT_FALSE(again->Texture->IsDisposed());
    EXPECT_EQ(Opened(), std::vector<std::string>{"Graphics/menu/menu.png"});
    // The atlas shares one texture: the next record of it reuses the reloaded one.
    EXPECT_EQ(cache.Load<SpriteData>("menu/Star")->Texture, again->Texture);
}

TEST_F(SpriteLoaderCacheTest, AFailedLoadLeavesEverythingCachedBeforeUsable) {
    auto play = cache.Load<SpriteData>("menu/Play");
    auto intro = cache.Load<AnimationData>("menu/Intro");
    // "A" maps to a number where a frame record is expected, so the level atlas is invalid data.
    WriteFile(folder.Path(), "Graphics/level/level.json",
              R"({"meta": {"image": "level.png"}, "frames": {"A": 1}})");
    WriteFile(folder.Path(), "Graphics/level/animations.xml",
              "<a><Good type='animation'><children/><frames/></Good><Bad type='animation'/></a>");

    EXPECT_THROW(cache.Load<SpriteData>("level/Stone"), InvalidDataException);
    EXPECT_THROW(cache.Load<AnimationData>("level/Good"), InvalidDataException);
    EXPECT_THROW(cache.Load<SpriteData>("Play"), ArgumentException);
    // Failed reads add nothing to the cache or to the reported names.
    EXPECT_EQ(cached, (std::vector<std::string>{"menu/Play", "menu/Blink", "menu/Star", "menu/Badge",
                                                "menu/Intro", "menu/Screen", "menu/Empty"}));

    Opened().clear();
    EXPECT_EQ(cache.Load<SpriteData>("menu/Play"), play);
    EXPECT_EQ(cache.Load<AnimationData>("menu/Intro"), intro);
    EXPECT_FALSE(play->Texture->IsDisposed());
    EXPECT_TRUE(Opened().empty());
    // The broken files are read again on the next request (nothing of them was kept).
    EXPECT_THROW(cache.Load<AnimationData>("level/Good"), InvalidDataException);
    // Only the animation file is reopened, because the failure was not cached.
    EXPECT_EQ(Opened(), std::vector<std::string>{"Graphics/level/animations.xml"});
}

TEST_F(SpriteLoaderCacheTest, PropertiesActOnTheInnerLoader) {
    EXPECT_EQ(inner->GraphicsRootDirectory(), "Graphics");
    cache.SetGraphicsRootDirectory("Art");
    EXPECT_EQ(cache.GraphicsRootDirectory(), "Art");
    // The root set on the cache is also the inner loader's root.
    EXPECT_EQ(inner->GraphicsRootDirectory(), "Art");
    // Fallback is off unless set.
    EXPECT_FALSE(cache.FallbackToDefaultScaleFactor());
}

TEST(GraphicsLoaderChainTest, TheEngineConfigurationMakesTheCacheOverTheFileReadingLoader) {
    GameConfig config;
    auto* front = dynamic_cast<SpriteLoaderCache*>(config.GraphicsLoader.get());
    ASSERT_NE(front, nullptr);
    EXPECT_NE(dynamic_cast<OneFileResourcesLoader*>(&front->Inner()), nullptr);
}

TEST(GraphicsLoaderChainTest, WithoutAGameOrInjectedServicesLoadingFailsCleanly) {
    OneFileResourcesLoader loader;
    // Without services, Load throws InvalidOperationException instead of reading.
    EXPECT_THROW(loader.Load<SpriteData>("menu/Play"), InvalidOperationException);
}

}  // namespace
}  // namespace Pelmora2D::Content
