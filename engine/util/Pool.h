#pragma once

#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "engine/util/Delegate.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Data {

// An object that can be reset for reuse; pools call Clean when an object is returned.
class ICleanable {
public:
    virtual void Clean() = 0;

    virtual ~ICleanable() = default;
};

// A pool of reusable objects for the small things made every frame (tweens, setters, touches).
// The pool owns every object it ever made, for its whole life: New lends one out (the most
// recently freed first), Free takes it back (cleaning it first). An object lent out must not be
// used after it was freed. Freeing an object twice is not detected. Thread-safe.
template <class T>
class Pool {
public:
    using Activator = Delegate<std::unique_ptr<T>()>;

    Pool() = default;
    explicit Pool(Activator activator) { SetActivator(std::move(activator)); }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    void SetActivator(Activator activator) {
        std::lock_guard lock(mutex_);
        if (activator_) {
            throw InvalidOperationException("activator is already set");
        }
        activator_ = std::move(activator);
    }

    T* New() {
        std::unique_lock lock(mutex_);
        if (!free_.empty()) {
            T* object = free_.back();
            free_.pop_back();
            return object;
        }
        Activator activator = activator_;
        lock.unlock();
        std::unique_ptr<T> made = activator();
        T* object = made.get();
        lock.lock();
        all_.push_back(std::move(made));
        // Room for every object to come back, so that Free never allocates.
        if (free_.capacity() < all_.size()) {
            free_.reserve(all_.capacity());
        }
        return object;
    }

    void Free(T* object) {
        if constexpr (std::is_base_of_v<ICleanable, T>) {
            object->Clean();
        } else if constexpr (std::is_polymorphic_v<T>) {
            if (auto* cleanable = dynamic_cast<ICleanable*>(object)) {
                cleanable->Clean();
            }
        }
        std::lock_guard lock(mutex_);
        free_.push_back(object);
    }

    std::size_t FreeCount() const {
        std::lock_guard lock(mutex_);
        return free_.size();
    }

private:
    mutable std::mutex mutex_;
    Activator activator_;
    std::vector<T*> free_;
    std::vector<std::unique_ptr<T>> all_;
};

}  // namespace Pelmora2D::Data
