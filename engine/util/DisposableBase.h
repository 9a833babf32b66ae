#pragma once

#include "engine/util/Object.h"

namespace Pelmora2D {

// The engine's dispose pattern. Dispose releases what the object holds, once; later calls do
// nothing. Subclasses override DisposeCore(disposing), the design's protected Dispose(bool):
// disposing is true for an explicit Dispose. An object destroyed without having been disposed
// runs DisposeCore(false) of this base class only (derived parts are already gone by then); hold
// native resources in RAII members so they are released either way.
class DisposableBase : public Object {
public:
    DisposableBase() = default;
    DisposableBase(const DisposableBase&) = delete;
    DisposableBase& operator=(const DisposableBase&) = delete;
    virtual ~DisposableBase() = default;

    void Dispose() {
        if (disposed_) {
            return;
        }
        disposed_ = true;
        DisposeCore(true);
    }

    bool IsDisposed() const noexcept { return disposed_; }

protected:
    virtual void DisposeCore(bool /*disposing*/) {}

private:
    bool disposed_ = false;
};

}  // namespace Pelmora2D
