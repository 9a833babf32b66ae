#pragma once

#include "engine/util/Delegate.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Object.h"

namespace Pelmora2D::Effects::Tweening {

// Reads and writes one property of a value kind V on any target object. Tweens keep their
// targets as plain objects; the accessor converts them to the type it was made for.
template <class V>
class IValueAccessor {
public:
    virtual ~IValueAccessor() = default;
    virtual V Get(Object& target) const = 0;
    virtual void Set(Object& target, V value) const = 0;
};

// An accessor built from a typed getter and setter. A target of another type is a cast failure.
template <class TTarget, class V>
class GetSetValue final : public IValueAccessor<V> {
public:
    using Getter = Delegate<V(TTarget&)>;
    using Setter = Delegate<void(TTarget&, V)>;

    GetSetValue(Getter getter, Setter setter) : getter_(std::move(getter)), setter_(std::move(setter)) {}

    V Get(Object& target) const override { return getter_(Cast(target)); }
    void Set(Object& target, V value) const override { setter_(Cast(target), value); }

private:
    static TTarget& Cast(Object& target) {
        auto* typed = dynamic_cast<TTarget*>(&target);
        if (typed == nullptr) {
            throw InvalidCastException("Unable to cast object of type '" + TypeNameOf(target) +
                                       "' to the accessor's target type.");
        }
        return *typed;
    }

    Getter getter_;
    Setter setter_;
};

}  // namespace Pelmora2D::Effects::Tweening
