#pragma once

#include <memory>
#include <utility>

#include "desktop/platform/SdlApplicationBase.h"

namespace Velvane::Desktop::Platform {

// The runner over one game type, made with its parameterless constructor.
template <class TGame>
class SdlApplication final : public SdlApplicationBase {
public:
    SdlApplication(Pelmora2D::Sound::IAudioBackend& audio, DesktopOptions options,
                   std::filesystem::path saveDirectory)
        : SdlApplicationBase(audio, std::move(options), std::move(saveDirectory),
                             [] { return std::unique_ptr<Pelmora2D::Pelmora2DGame>(new TGame()); }) {}
};

}  // namespace Velvane::Desktop::Platform
