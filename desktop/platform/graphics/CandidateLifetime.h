#pragma once

#include <memory>
#include <vector>

#include "desktop/platform/graphics/IDisposable.h"

namespace Velvane::Desktop::Platform::Graphics {

// Owns the native resources of one graphics candidate and releases them last-first. Each device
// owns one for its own pieces (window, renderer, textures, hint scope), and the back-end selection
// makes one per candidate that owns the device itself, so a rejected candidate goes away whole.
class CandidateLifetime final : public IDisposable {
public:
    CandidateLifetime() = default;
    ~CandidateLifetime() override;
    CandidateLifetime(const CandidateLifetime&) = delete;
    CandidateLifetime& operator=(const CandidateLifetime&) = delete;

    // Takes the resource and returns it. Null: ArgumentNullException "resource"; after Dispose:
    // ObjectDisposedException, and the resource is destroyed without being disposed.
    template <class T>
    T& Own(std::unique_ptr<T> resource) {
        T* kept = resource.get();
        Push(std::unique_ptr<IDisposable>(std::move(resource)));
        return *kept;
    }

    // Once: pops every resource, last owned first, and disposes it; a failure is collected and the
    // next one is still released. Any failure ends in an AggregateException "Releasing a graphics
    // candidate failed." holding them all in release order.
    void Dispose() override;
    bool IsDisposed() const noexcept { return disposed_; }
    std::size_t Count() const noexcept { return resources_.size(); }

private:
    void Push(std::unique_ptr<IDisposable> resource);

    std::vector<std::unique_ptr<IDisposable>> resources_;
    bool disposed_ = false;
};

}  // namespace Velvane::Desktop::Platform::Graphics
