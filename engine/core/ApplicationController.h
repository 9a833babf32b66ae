#pragma once

#include <memory>

#include "engine/util/DisposableBase.h"
#include "engine/util/EventSender.h"

namespace Pelmora2D::Graphics {
class IRenderer;
}
namespace Pelmora2D::Content {
class IFileLoader;
class PelmoraContentManager;
class ContentFormats;
}  // namespace Pelmora2D::Content
namespace Pelmora2D::Input {
class IInputSource;
}
namespace Pelmora2D::Sound {
class IAudioBackend;
}

namespace Pelmora2D {

class IGameHost;

// Everything the host hands the engine. The host, input source, file loader, audio back-end and
// renderer are the host's and must outlive the controller; the content manager is created and owned
// here. The runner disposes the controller at shut-down.
class ApplicationController : public DisposableBase {
public:
    // input and audioBackend may be null (no input source, the silent back-end). Hands the sound
    // facade the back-end and the formats, and logs Initialized with the host's client size.
    ApplicationController(IGameHost& host, Input::IInputSource* input, Content::IFileLoader& fileLoader,
                          Sound::IAudioBackend* audioBackend, Graphics::IRenderer& renderer,
                          const Content::ContentFormats& formats);
    ~ApplicationController() override;

    IGameHost& Host() const noexcept { return *host_; }
    Input::IInputSource* Input() const noexcept { return input_; }
    Content::IFileLoader& FileLoader() const noexcept { return *fileLoader_; }
    Sound::IAudioBackend* AudioBackend() const noexcept { return audioBackend_; }
    Graphics::IRenderer& Renderer() const noexcept { return *renderer_; }
    const Content::ContentFormats& ContentFormats() const noexcept { return *formats_; }
    Content::PelmoraContentManager& ContentManager() const noexcept { return *contentManager_; }

    // Forwards each of the host's size events to our listeners, first subscribed first.
    Events::EventSender<>& ClientSizeChanged() noexcept { return clientSizeChanged_; }

protected:
    // Explicit disposal: unsubscribes from the host, unloads every texture and logs Disposed.
    void DisposeCore(bool disposing) override;

private:
    void OnHostClientSizeChanged();

    IGameHost* host_;
    Input::IInputSource* input_;
    Content::IFileLoader* fileLoader_;
    Sound::IAudioBackend* audioBackend_;
    Graphics::IRenderer* renderer_;
    std::unique_ptr<const Content::ContentFormats> formats_;
    std::unique_ptr<Content::PelmoraContentManager> contentManager_;
    Events::EventSender<> clientSizeChanged_;
    Action hostHandler_;
};

}  // namespace Pelmora2D
