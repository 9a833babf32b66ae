/*
 * Tests PelmoraContentManager, which turns a texture name into a file under its root with the
 * image extension, asks the renderer for a texture and keeps that texture by name. The fixture
 * writes two real pictures and one file that is not a picture under "Assets/Content" and sets that
 * root. Tests then follow the files opened, texture disposal, the name kept for each texture and
 * the log written when a load fails.
 */
#include <gtest/gtest.h>

#include <new>

#include "engine/content/InsufficientMemoryException.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/util/Exceptions.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Content {
namespace {

using Velvane::Testing::ThrowsWithMessage;
using Velvane::Testing::ContentTests::ContentFolderTest;
using Velvane::Testing::ContentTests::ReadFixture;
using Velvane::Testing::ContentTests::WriteFile;

class PelmoraContentManagerTest : public ContentFolderTest {
protected:
    PelmoraContentManagerTest() {
        // whitePixel is a copy of the level texture, 16 pixels wide; broken.png holds plain text,
        // so decoding it fails.
        WriteFile(folder.Path(), "Assets/Content/menu/whitePixel.png",
                  ReadFixture("Graphics/level/level.png"));
        WriteFile(folder.Path(), "Assets/Content/menu/big.png", ReadFixture("Graphics/menu/menu.png"));
        WriteFile(folder.Path(), "Assets/Content/menu/broken.png", "not a picture");
        harness.Manager.SetRootDirectory("Assets/Content");
    }
};

TEST_F(PelmoraContentManagerTest, LoadsOncePerNameFromTheRootWithTheImageExtension) {
    std::shared_ptr<Graphics::ITexture> texture = harness.Manager.Load("menu/whitePixel");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 16);
    // The name gains the root and ".png": "menu/whitePixel" opens
    // "Assets/Content/menu/whitePixel.png".
    EXPECT_EQ(harness.Files.Opened, std::vector<std::string>{"Assets/Content/menu/whitePixel.png"});

    EXPECT_EQ(harness.Manager.Load("menu/whitePixel"), texture);
    EXPECT_EQ(harness.Files.Opened.size(), 1u) << "a cached name touches no file";
    // A texture's name is the name it was loaded under, not its file path.
    EXPECT_EQ(harness.Manager.GetDisposedTextureName(texture.get()), "menu/whitePixel");
}

TEST_F(PelmoraContentManagerTest, AnExistingExtensionOfTheLastSegmentIsReplacedByTheImageExtension) {
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"menu/whitePixel.jpg", "Assets/Content/menu/whitePixel.png"},
        {"menu/whitePixel.", "Assets/Content/menu/whitePixel.png"},
        {"menu/whitePixel.x.y", "Assets/Content/menu/whitePixel.x.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness.Files.Opened.clear();
        // whitePixel.x.png does not exist, so its not-found failure is ignored; only the path
        // tried matters here.
        try {
            harness.Manager.Load(c.name);
        } catch (const FileNotFoundException&) {
        }
        EXPECT_EQ(harness.Files.Opened, std::vector<std::string>{c.file});
    }
}

TEST_F(PelmoraContentManagerTest, UnloadDisposesButTheNameStaysKnownAndReloadMakesANewTexture) {
    std::shared_ptr<Graphics::ITexture> first = harness.Manager.Load("menu/whitePixel");
    std::shared_ptr<Graphics::ITexture> other = harness.Manager.Load("menu/big");
    // Unload disposes both textures but keeps their names, so a later lookup still answers.
    harness.Manager.Unload();
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_TRUE(other->IsDisposed());
    EXPECT_EQ(harness.Manager.GetDisposedTextureName(first.get()), "menu/whitePixel");

    std::shared_ptr<Graphics::ITexture> second = harness.Manager.Load("menu/whitePixel");
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->IsDisposed());
    EXPECT_EQ(harness.Manager.GetDisposedTextureName(second.get()), "menu/whitePixel");
    // The disposed texture and its replacement both still map to the same name.
    EXPECT_EQ(harness.Manager.GetDisposedTextureName(first.get()), "menu/whitePixel");
}

TEST_F(PelmoraContentManagerTest, ATextureItDidNotMakeHasNoName) {
    Velvane::Testing::FakeTexture stranger(1, 1);
    EXPECT_THROW(harness.Manager.GetDisposedTextureName(&stranger), KeyNotFoundException);
    // Null is treated like any texture the manager did not make.
    EXPECT_THROW(harness.Manager.GetDisposedTextureName(nullptr), KeyNotFoundException);
}

TEST_F(PelmoraContentManagerTest, AFailedLoadIsLoggedPassedOnAndLeavesTheCacheAsItWas) {
    std::shared_ptr<Graphics::ITexture> good = harness.Manager.Load("menu/whitePixel");

    EXPECT_TRUE(ThrowsWithMessage<FileNotFoundException>([&] { harness.Manager.Load("menu/missing"); },
                                                         "Assets/Content/menu/missing.png"));
    EXPECT_THROW(harness.Manager.Load("menu/broken"), InvalidDataException);

    // The log names the requested texture, not its file path.
    ASSERT_EQ(log.Lines(), (std::vector<std::string>{
                               "Velvane.Content TextureFailed: Could not load texture menu/missing",
                               "Velvane.Content TextureFailed: Could not load texture menu/broken",
                           }));
    EXPECT_EQ(log.Entries()[0].Level, Diagnostics::LogLevel::Error);
    EXPECT_NE(log.Entries()[0].Failure, nullptr);

    // What was loaded before is still served from the cache, and a failed name is tried again.
    harness.Files.Opened.clear();
    // The earlier texture is still cached and alive, while the failed name is read again because
    // nothing was kept for it.
    EXPECT_EQ(harness.Manager.Load("menu/whitePixel"), good);
    EXPECT_FALSE(good->IsDisposed());
    EXPECT_THROW(harness.Manager.Load("menu/broken"), InvalidDataException);
    EXPECT_EQ(harness.Files.Opened, std::vector<std::string>{"Assets/Content/menu/broken.png"});
    // Only whitePixel's texture counts as created.
    EXPECT_EQ(harness.Renderer.TexturesCreated(), 1);
}

TEST_F(PelmoraContentManagerTest, RunningOutOfMemoryBecomesAnInsufficientMemoryErrorOverTheCause) {
    // The fake renderer's next texture creation throws std::bad_alloc.
    harness.Renderer.NextTextureFailure = std::make_exception_ptr(std::bad_alloc());
    try {
        harness.Manager.Load("menu/big");
        FAIL() << "nothing was thrown";
    } catch (const InsufficientMemoryException& failure) {
        EXPECT_STREQ(failure.what(), "Out of memory while loading menu/big");
        // rethrow_if_nested throws the nested cause, here the original bad_alloc.
        EXPECT_THROW(std::rethrow_if_nested(failure), std::bad_alloc);
    }
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"Velvane.Content TextureFailed: Could not load texture menu/big"});
    // The injected failure is used once, so the same name then loads.
    EXPECT_NE(harness.Manager.Load("menu/big"), nullptr) << "nothing was cached from the failure";
}

}  // namespace
}  // namespace Pelmora2D::Content
