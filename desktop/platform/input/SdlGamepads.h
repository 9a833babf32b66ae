#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Velvane::Desktop::Platform::Sdl {
struct Event;
struct Gamepad;
}  // namespace Velvane::Desktop::Platform::Sdl

namespace Velvane::Desktop::Platform::Input {

// Keeps every connected gamepad open, so that its buttons reach SDL's event queue (only Back is
// used, by the input state). Pads that come and go while the game runs are opened and closed.
class SdlGamepads {
public:
    using Enumerate = std::function<std::vector<std::uint32_t>()>;
    // Null when the pad cannot be opened; such pads are skipped silently.
    using Open = std::function<Sdl::Gamepad*(std::uint32_t)>;
    using Close = std::function<void(Sdl::Gamepad*)>;

    // All three are required: ArgumentNullException "enumerate", "open" or "close".
    SdlGamepads(Enumerate enumerate, Open open, Close close);
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Opens every connected pad that is not open yet. After Dispose: ObjectDisposedException.
    void OpenConnected();
    // Opens an added pad and closes a removed one. After Dispose: ObjectDisposedException.
    void HandleEvent(const Sdl::Event& event);
    // Once: closes every open pad.
    void Dispose();

    std::size_t OpenCount() const noexcept { return opened_.size(); }

private:
    void CheckDisposed() const;
    void OpenOne(std::uint32_t id);

    std::map<std::uint32_t, Sdl::Gamepad*> opened_;
    Enumerate enumerate_;
    Open open_;
    Close close_;
    bool disposed_ = false;
};

}  // namespace Velvane::Desktop::Platform::Input
