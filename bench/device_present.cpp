// The cost of handing one finished frame to a presentation device and presenting it, per device, at
// 1280 x 720: AcquireFrame (the frame surface is kept), Flush (a GPU device uploads our canvas's
// raster and draws it into its target, then waits for it) and Present. The frame is drawn once
// before timing; each pass only marks one corner so that every pass hands over a changed frame.
// Goal: at most 4 ms per frame on the software drivers (Mesa's llvmpipe and lavapipe, SDL's
// software renderer).
//
// Needs a display: run it under Xvfb when there is none,
//     xvfb-run -a -s '-screen 0 1280x720x24' build/release/bench/device_present
// The ANGLE device runs on Mesa's EGL and GLES libraries, linked into the folder "angle" beside
// this program when they are not there yet.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "canvas/Canvas.h"
#include "canvas/Paint.h"
#include "canvas/Rect.h"
#include "desktop/platform/graphics/CandidateLifetime.h"
#include "desktop/platform/graphics/DeviceFactory.h"
#include "desktop/platform/graphics/DrawCheck.h"
#include "desktop/platform/graphics/FaultPlan.h"
#include "desktop/platform/graphics/SdlGraphicsDevice.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "saving/SystemFolders.h"

namespace {

namespace fs = std::filesystem;
using Velvane::Desktop::Platform::Graphics::CandidateLifetime;
using Velvane::Desktop::Platform::Graphics::DeviceFactory;
using Velvane::Desktop::Platform::Graphics::DrawCheck;
using Velvane::Desktop::Platform::Graphics::FaultPlan;
using Velvane::Desktop::Platform::Graphics::GraphicsBackendKind;
using Velvane::Desktop::Platform::Graphics::SdlGraphicsDevice;
namespace Sdl = Velvane::Desktop::Platform::Sdl;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The devices measured, by kind, each started the way the program starts it; one line per device.
constexpr GraphicsBackendKind kDevices[] = {
    GraphicsBackendKind::Software,  // SDL's software renderer
    GraphicsBackendKind::OpenGL,    // Mesa's llvmpipe through GLX
    GraphicsBackendKind::Angle,     // llvmpipe through Mesa's EGL and GLES libraries
    GraphicsBackendKind::Vulkan,    // Mesa's lavapipe
};

// Mesa's EGL and GLES libraries as the ANGLE libraries beside this program.
void LinkAngleLibraries() {
    fs::path folder = Velvane::Saving::SystemFolders::FromOperatingSystem().ProgramFolder / "angle";
    std::error_code error;
    fs::create_directories(folder, error);
    for (const char* name : {"libEGL.so.1", "libGLESv2.so.2"}) {
        if (fs::exists(folder / name, error)) {
            continue;
        }
        void* handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
        link_map* map = nullptr;
        if (handle != nullptr && dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr) {
            fs::create_symlink(fs::canonical(map->l_name, error), folder / name, error);
        }
        if (handle != nullptr) {
            dlclose(handle);
        }
    }
}

void HandFrameToDevice(benchmark::State& state, GraphicsBackendKind kind) {
    FaultPlan plan;
    DeviceFactory factory(plan);
    CandidateLifetime lifetime;
    try {
        SdlGraphicsDevice& device = factory.Create(kind, lifetime);
        Sdl::SetWindowSize(device.Window(), kWidth, kHeight);
        Sdl::ShowWindow(device.Window());
        Sdl::SyncWindow(device.Window());
        if (!device.AcquireFrame() || device.Width() != kWidth || device.Height() != kHeight) {
            state.SkipWithError("the window is not 1280 x 720 pixels");
            lifetime.Dispose();
            return;
        }
        DrawCheck::Draw(&device.Canvas(), kWidth, kHeight);
        device.Flush();
        device.Present();

        std::uint32_t pass = 0;
        for (auto _ : state) {
            device.AcquireFrame();
            device.Canvas().DrawRect(Velvane::Gfx::Rect::MakeXYWH(0, 0, 8, 8),
                                     Velvane::Gfx::Paint(0xFF000000u | (++pass * 0x010203u)));
            device.Flush();
            device.Present();
        }
        state.SetItemsProcessed(state.iterations());
        lifetime.Dispose();
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
        try {
            lifetime.Dispose();
        } catch (const std::exception&) {
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!Sdl::InitSubSystem(Sdl::InitVideo)) {
        std::fprintf(stderr, "SDL video did not start (%s); run under Xvfb\n", Sdl::GetError().c_str());
        return 1;
    }
    LinkAngleLibraries();
    for (GraphicsBackendKind kind : kDevices) {
        benchmark::RegisterBenchmark(("HandFrameToDevice/" + ToString(kind)).c_str(), &HandFrameToDevice,
                                     kind)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Sdl::QuitSubSystem(Sdl::InitVideo);
    return 0;
}
