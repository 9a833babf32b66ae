#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/platform/graphics/FaultPlan.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlEvents.h"
#include "engine/diagnostics/Log.h"
#include "tests/support/RecordingLogger.h"

namespace Velvane::Desktop::Platform::Graphics::Testing {

// What a test of a presentation device on real windows needs around it: SDL's video for the whole
// suite, every log entry recorded, and a fault hook that records the points a device reaches. Base
// is ::testing::Test or a TestWithParam.
template <class Base = ::testing::Test>
class DeviceFixture : public Base {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(Sdl::InitSubSystem(Sdl::InitVideo)) << Sdl::GetError(); }
    static void TearDownTestSuite() { Sdl::QuitSubSystem(Sdl::InitVideo); }

    void SetUp() override {
        logs = std::make_shared<Velvane::Testing::RecordingLoggerFactory>();
        Pelmora2D::Diagnostics::Log::SetFactory(logs);
    }
    void TearDown() override { Pelmora2D::Diagnostics::Log::SetFactory(nullptr); }

    FaultHook RecordPoints() {
        return [this](std::string_view point) { points.emplace_back(point); };
    }

    std::shared_ptr<Velvane::Testing::RecordingLoggerFactory> logs;
    std::vector<std::string> points;
};

// Lets SDL see what the X server did with its windows: window events reach SDL's window state only
// when events are taken.
inline void PumpEvents() {
    for (int i = 0; i < 30; ++i) {
        for (Sdl::Event event; Sdl::PollEvent(&event);) {
        }
        Sdl::Delay(5);
    }
}

}  // namespace Velvane::Desktop::Platform::Graphics::Testing
