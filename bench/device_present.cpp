// The cost of handing one finished frame to a presentation device and presenting it, per device and
// per canvas size (1280 x 720, and the display sizes the game meets full screen, 1920 x 1080 and
// 3840 x 2160): AcquireFrame (the frame surface is kept), Flush (the canvas's draw threads finish,
// a GPU device uploads the raster and draws it into its target, then waits for it) and Present. The
// frame is drawn once before timing; each pass only marks one corner so that every pass hands over
// a changed frame. One line per device and size, "HandFrameToDevice/<kind>/<width>x<height>"
// (--benchmark_filter picks some). Goal: at most 4 ms per frame at 1280 x 720 on the software
// drivers (Mesa's llvmpipe and lavapipe, SDL's software renderer).
//
// Needs a display as large as the largest size (the window is made that large; a smaller screen
// may refuse it): run it under Xvfb when there is none,
//     xvfb-run -a -s '-screen 0 3840x2160x24' build/release/bench/device_present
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

struct Size {
    int width;
    int height;
};
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}, {3840, 2160}};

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

void HandFrameToDevice(benchmark::State& state, GraphicsBackendKind kind, Size size) {
    FaultPlan plan;
    DeviceFactory factory(plan);
    CandidateLifetime lifetime;
    try {
        SdlGraphicsDevice& device = factory.Create(kind, lifetime);
        Sdl::SetWindowSize(device.Window(), size.width, size.height);
        Sdl::ShowWindow(device.Window());
        Sdl::SyncWindow(device.Window());
        if (!device.AcquireFrame() || device.Width() != size.width || device.Height() != size.height) {
            const std::string message = "the window is " + std::to_string(device.Width()) + " x " +
                                        std::to_string(device.Height()) + " pixels, not " +
                                        std::to_string(size.width) + " x " + std::to_string(size.height);
            state.SkipWithError(message.c_str());
            lifetime.Dispose();
            return;
        }
        DrawCheck::Draw(&device.Canvas(), size.width, size.height);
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
        for (Size size : kSizes) {
            const std::string name = "HandFrameToDevice/" + ToString(kind) + "/" + std::to_string(size.width) +
                                     "x" + std::to_string(size.height);
            benchmark::RegisterBenchmark(name.c_str(), &HandFrameToDevice, kind, size)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Sdl::QuitSubSystem(Sdl::InitVideo);
    return 0;
}
