#pragma once

#include "engine/util/Object.h"

namespace Pelmora2D {

// The engine's dispose pattern. Dispose releases what the object holds, once; later calls do
// nothing. Subclasses override DisposeCore(disposing), the protected half of the pattern:
// disposing is true for an explicit Dispose. Destruction does not dispose: no DisposeCore runs
// from a destructor (the derived parts are gone by then), so what must be released either way
// lives in RAII members or in the class's own destructor.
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
