/*
 * Tests ApplicationController. It re-raises the host's client-size event until disposed, passes
 * its content formats to the sound manager, disposes loaded content on Dispose, logs Initialized
 * and Disposed, and removes its host handler when destroyed.
 */
#include "engine/core/ApplicationController.h"

#include <gtest/gtest.h>

#include "engine/content/ContentFormats.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/diagnostics/Log.h"
#include "engine/sound/SoundManager.h"
#include "tests/engine/core/GameFixtures.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/RecordingRenderer.h"

namespace Pelmora2D {
namespace {

using Testing::FakeHost;
using Testing::MemoryFileLoader;

class ApplicationControllerTest : public ::testing::Test {
protected:
    // Every test logs into a fresh recording factory, and the factory is cleared afterwards so
    // later tests do not write into it.
    ApplicationControllerTest() { Diagnostics::Log::SetFactory(logs); }
    ~ApplicationControllerTest() override { Diagnostics::Log::SetFactory(nullptr); }

    std::shared_ptr<Velvane::Testing::RecordingLoggerFactory> logs =
        std::make_shared<Velvane::Testing::RecordingLoggerFactory>();
    FakeHost host;
    MemoryFileLoader files;
    Velvane::Testing::RecordingRenderer renderer;
};

TEST_F(ApplicationControllerTest, LogsItsLifeAndReRaisesSizeChangesUntilDisposed) {
    host.size = {1024, 768};
    files.files["a.png"] = "bytes";
    Sound::SoundManager::SetFormats(Content::ContentFormats(".bmp", ".ogg", ".mp3"));
    int raised = 0;
    {
        ApplicationController controller(host, nullptr, files, nullptr, renderer, Content::ContentFormats::Default);
        controller.ClientSizeChanged().AddListener([&] { ++raised; });
        host.clientSizeChanged.SendEvent();
        host.clientSizeChanged.SendEvent();
        EXPECT_EQ(raised, 2);
        EXPECT_EQ(controller.ContentFormats(), Content::ContentFormats::Default);
        EXPECT_EQ(Sound::SoundManager::Formats(), Content::ContentFormats::Default);

        auto texture = controller.ContentManager().Load("a");
        // Dispose also disposes content loaded through the controller's manager, and it stops the
        // size event from being forwarded.
        controller.Dispose();
        EXPECT_TRUE(texture->IsDisposed());
        host.clientSizeChanged.SendEvent();
        EXPECT_EQ(raised, 2);
    }
    auto entries = logs->Entries();
    // Only two entries: destroying the controller after Dispose logs nothing more.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Category, "Velvane.Application");
    EXPECT_EQ(entries[0].EventName, "Initialized");
    EXPECT_EQ(entries[0].Message, "Application initialized: 1024x768");
    EXPECT_EQ(entries[1].EventName, "Disposed");
    EXPECT_EQ(entries[1].Message, "Application disposed");
}

TEST_F(ApplicationControllerTest, AControllerDestroyedWithoutDisposeLeavesNoHandlerBehind) {
    {
        ApplicationController controller(host, nullptr, files, nullptr, renderer, Content::ContentFormats::Default);
    }
    // Destruction alone, without Dispose, must unhook the controller's listener, so sending the
    // event afterwards calls nothing.
    EXPECT_EQ(host.clientSizeChanged.ListenerCount(), 0u);
    host.clientSizeChanged.SendEvent();  // nothing to call into
}

}  // namespace
}  // namespace Pelmora2D
