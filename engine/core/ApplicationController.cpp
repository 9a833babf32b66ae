/*
 * Gathers the host's services, owns a copy of the content formats and the content manager built
 * from it, and relays the host's client size events. The constructor wires up the sound facade and
 * subscribes to the host. Disposal and the destructor both unsubscribe.
 */
#include "engine/core/ApplicationController.h"

#include "engine/content/ContentFormats.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/core/IGameHost.h"
#include "engine/diagnostics/EngineLog.h"
#include "engine/diagnostics/Log.h"
#include "engine/sound/SoundManager.h"

namespace Pelmora2D {

namespace {

std::shared_ptr<Diagnostics::ILogger> ApplicationLogger() {
    return Diagnostics::Log::For(Diagnostics::EngineLog::ApplicationCategory);
}

}  // namespace

ApplicationController::ApplicationController(IGameHost& host, Input::IInputSource* input,
                                             Content::IFileLoader& fileLoader, Sound::IAudioBackend* audioBackend,
                                             Graphics::IRenderer& renderer, const Content::ContentFormats& formats)
    : host_(&host),
      input_(input),
      fileLoader_(&fileLoader),
      audioBackend_(audioBackend),
      renderer_(&renderer),
      formats_(std::make_unique<const Content::ContentFormats>(formats)),
      contentManager_(std::make_unique<Content::PelmoraContentManager>(fileLoader, renderer, *formats_)),
      hostHandler_(Action::Bind<&ApplicationController::OnHostClientSizeChanged>(this)) {
    // audioBackend may be null and is passed to the static sound facade unchanged.
    Sound::SoundManager::SetBackend(audioBackend);
    Sound::SoundManager::SetFormats(*formats_);
    // Subscribes after every member is built, so an event can never reach a half-built controller.
    host.ClientSizeChanged().AddListener(hostHandler_);
    const Point size = host.ClientSize();
    Diagnostics::EngineLog::Initialized(*ApplicationLogger(), size.X, size.Y);
}

ApplicationController::~ApplicationController() {
    // Also without an explicit Dispose: the host must not call back into a destroyed controller.
    host_->ClientSizeChanged().RemoveListener(hostHandler_);
}

// Relays with no arguments; listeners read the new size from the host.
void ApplicationController::OnHostClientSizeChanged() { clientSizeChanged_.SendEvent(); }

void ApplicationController::DisposeCore(bool disposing) {
    // Only explicit disposal touches the host and the content manager.
    if (!disposing) {
        return;
    }
    host_->ClientSizeChanged().RemoveListener(hostHandler_);
    // Unloads the content before Disposed is logged, so the log entry comes after the unload.
    contentManager_->Unload();
    Diagnostics::EngineLog::Disposed(*ApplicationLogger());
}

}  // namespace Pelmora2D
