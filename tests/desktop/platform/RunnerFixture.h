#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/platform/DesktopOptions.h"
#include "engine/diagnostics/Log.h"
#include "engine/sound/NullAudioBackend.h"
#include "saving/LocalFileSystem.h"
#include "saving/MonotonicClock.h"
#include "saving/PreferenceFile.h"
#include "saving/PreferenceSet.h"
#include "saving/Preferences.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Testing {

// The run's preference files in a temporary save folder of their own, put back afterwards, a silent
// audio back-end and every log entry recorded: what a runner made inside a test needs around it.
// The window starts windowed at 800 x 600 unless a test stores another placement before running.
class RunnerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        saveFolder = std::filesystem::path(temp.Path()) / "Velvane_SaveData";
        std::filesystem::create_directories(saveFolder);
        std::filesystem::path folder = saveFolder;
        previous_ = Saving::Preferences::Replace(std::make_unique<Saving::PreferenceSet>(
            std::make_shared<Saving::LocalFileSystem>(), [folder] { return folder; },
            Saving::SteadyMilliseconds));
        Saving::Preferences::Load();
        SetWindowed(800, 600);
        logs = std::make_shared<Velvane::Testing::RecordingLoggerFactory>();
        Pelmora2D::Diagnostics::Log::SetFactory(logs);
    }

    void TearDown() override {
        Pelmora2D::Diagnostics::Log::SetFactory(nullptr);
        Saving::Preferences::Replace(std::move(previous_));
    }

    // A fresh record for the next runner (a runner takes its logger when it is made).
    void ResetLogs() {
        logs = std::make_shared<Velvane::Testing::RecordingLoggerFactory>();
        Pelmora2D::Diagnostics::Log::SetFactory(logs);
    }

    static void SetWindowed(int width, int height) {
        Saving::PreferenceFile& file = Saving::Preferences::PreferencesFile();
        file.SetInt("PREFS_WINDOW_WIDTH", width);
        file.SetInt("PREFS_WINDOW_HEIGHT", height);
        file.SetBool("PREFS_WINDOW_MAXIMIZED", false);
        file.SetBool("PREFS_WINDOW_FULLSCREEN", false);
    }

    static Platform::DesktopOptions Options(std::vector<std::string> args) {
        return Platform::DesktopOptions::Parse(std::span<const std::string>(args));
    }

    bool Logged(std::string_view eventName, std::string_view message) const {
        for (const auto& entry : logs->Entries()) {
            if (entry.EventName == eventName && entry.Message == message) {
                return true;
            }
        }
        return false;
    }

    // The blame marker's text.
    std::string Marker() const {
        std::ifstream in(saveFolder / "renderer.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    Velvane::Testing::TempFolder temp;
    std::filesystem::path saveFolder;
    Pelmora2D::Sound::NullAudioBackend audio;
    std::shared_ptr<Velvane::Testing::RecordingLoggerFactory> logs;

private:
    std::unique_ptr<Saving::PreferenceSet> previous_;
};

}  // namespace Velvane::Desktop::Testing
