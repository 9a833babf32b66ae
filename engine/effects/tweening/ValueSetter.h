#pragma once

#include <memory>

#include "engine/effects/easing/EasingData.h"
#include "engine/effects/tweening/GetSetValue.h"
#include "engine/graphics/Color.h"
#include "engine/util/Numbers.h"
#include "engine/util/Pool.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Effects::Tweening {

// Interpolation of each value kind a tween can drive, at the eased ratio r (not clamped: elastic
// curves overshoot).
inline float Interpolate(float start, float end, float r) noexcept { return start + r * (end - start); }
inline int Interpolate(int start, int end, float r) noexcept {
    return Numbers::TruncateToInt(static_cast<float>(start) + r * static_cast<float>(end - start));
}
inline bool Interpolate(bool start, bool end, float r) noexcept { return r >= 0.5f ? end : start; }
inline Graphics::Color Interpolate(Graphics::Color start, Graphics::Color end, float r) noexcept {
    return Graphics::Color::Lerp(start, end, r);
}
inline Vector2 Interpolate(Vector2 start, Vector2 end, float r) noexcept { return start * (1 - r) + end * r; }
inline Vector3 Interpolate(Vector3 start, Vector3 end, float r) noexcept { return start * (1 - r) + end * r; }

// Moves one property of one target from where it was when its tween started to an end value,
// optionally eased. Setters are pooled, one pool per value type.
class ValueSetterBase : public Data::ICleanable {
public:
    virtual void SetValue(float ratio) = 0;
    // Records the property's current value as the start value.
    virtual void Start() = 0;
    // Writes the end value as it is (the finish setters of a fade-and-hide).
    virtual void ApplyEndValue() = 0;
    // Returns the setter to the pool of its value kind (which cleans it).
    virtual void Free() = 0;
};

template <class V>
class ValueSetter final : public ValueSetterBase {
public:
    void Initialize(Object* target, const IValueAccessor<V>* accessor, V end, Easing::EasingData* easing) {
        target_ = target;
        accessor_ = accessor;
        end_ = end;
        easing_ = easing;
    }

    void SetValue(float ratio) override {
        float r = easing_ != nullptr ? easing_->Ease(ratio) : ratio;
        accessor_->Set(*target_, Interpolate(start_, end_, r));
    }
    void Start() override { start_ = accessor_->Get(*target_); }
    void ApplyEndValue() override { accessor_->Set(*target_, end_); }
    void SetTarget(V end) noexcept { end_ = end; }
    void Free() override;

    void Clean() override {
        target_ = nullptr;
        Easing::EasingData::Free(easing_);
        easing_ = nullptr;
    }

    const V& EndValue() const noexcept { return end_; }

private:
    Object* target_ = nullptr;
    const IValueAccessor<V>* accessor_ = nullptr;
    Easing::EasingData* easing_ = nullptr;
    V end_{};
    V start_{};
};

// The setter pools, one per value kind.
struct Setters {
    template <class V>
    static Data::Pool<ValueSetter<V>>& PoolFor() {
        static Data::Pool<ValueSetter<V>> pool([] { return std::make_unique<ValueSetter<V>>(); });
        return pool;
    }

    template <class V>
    static ValueSetter<V>* New(Object* target, const IValueAccessor<V>& accessor, V end,
                               Easing::EasingData* easing = nullptr) {
        ValueSetter<V>* setter = PoolFor<V>().New();
        setter->Initialize(target, &accessor, end, easing);
        return setter;
    }

    static void Free(ValueSetterBase* setter) { setter->Free(); }
};

template <class V>
void ValueSetter<V>::Free() {
    Setters::PoolFor<V>().Free(this);
}

}  // namespace Pelmora2D::Effects::Tweening
