#pragma once

#include <cstddef>
#include <vector>

#include "engine/effects/easing/EasingData.h"
#include "engine/effects/tweening/ValueSetter.h"
#include "engine/util/Delegate.h"
#include "engine/util/IUpdatable.h"
#include "engine/util/Object.h"
#include "engine/util/Pool.h"

namespace Pelmora2D::Effects::Tweening {

// Any tween a tweener runs. Tweens come from pools: Free returns one to the pool of its kind
// (which cleans it). A finished tween is freed by its tweener and must not be kept.
class ITween : public IUpdatable, public Data::ICleanable {
public:
    virtual bool Finished() const = 0;
    // Back to the state before its first update, for sequences and endless repeats.
    virtual void Reset() = 0;
    virtual void Free() = 0;
};

// Brackets a tweener's update pass. A completion action may clean the tweener whose pass is
// running, so a tween freed inside a pass can still be on the call stack (a sequence waiting for
// its step to return, a repeat waiting for its inner tween). Such a tween is cleaned at once, so
// nothing of it runs any more, but it goes back to its pool only when the outermost pass ends:
// no Start in the same pass can be handed an object that is still being walked.
class TweenPass {
public:
    TweenPass() noexcept;
    ~TweenPass();
    TweenPass(const TweenPass&) = delete;
    TweenPass& operator=(const TweenPass&) = delete;
};

class ICompletableTween {
public:
    virtual ~ICompletableTween() = default;
    // Runs action when the tween finishes; none is an argument failure naming "action".
    virtual ICompletableTween& OnComplete(Action action) = 0;
};

// One timed interval: duration and elapsed time in seconds, and the actions run when it ends.
class IntervalTweenBase : public ITween, public ICompletableTween {
public:
    // The first call starts the tween; each call advances the elapsed time and sets the ratio
    // min(1, elapsed / duration). The step is not carried over: a tween ends exactly at ratio 1.
    void Update(float dt) override;
    bool Finished() const override { return completed_; }
    ICompletableTween& OnComplete(Action action) override;

    float Duration() const noexcept { return duration_; }
    float Elapsed() const noexcept { return elapsed_; }
    bool Started() const noexcept { return started_; }

protected:
    virtual void Start() = 0;
    virtual void UpdateRatio(float ratio) = 0;
    virtual void Finish() = 0;
    void RunCompletionActions();
    void ResetInterval() noexcept;
    void CleanInterval() noexcept;

    // A queue run from completionHead_ on; it is emptied once every queued action ran, so a pooled
    // tween keeps its capacity and queuing allocates nothing once warm.
    std::vector<Action> completionActions_;
    std::size_t completionHead_ = 0;
    float duration_ = 0;
    float elapsed_ = 0;
    bool started_ = false;
    bool completed_ = false;
};

// The one interval tween: drives value setters on a target and runs actions when done.
class TweenObject final : public IntervalTweenBase {
public:
    using TargetAction = ActionOf<Object&>;

    static TweenObject* New(float duration, Object* target);

    template <class V>
    TweenObject& Tween(const IValueAccessor<V>& accessor, V end, const Easing::EasingFunction& easing = nullptr) {
        setters_.push_back(Setters::New<V>(target_, accessor, end, Easing::EasingData::NewOrNull(easing)));
        return *this;
    }
    TweenObject& Tween(const IValueAccessor<float>& accessor, float end, const Easing::EasingFunction& easing = nullptr) {
        return Tween<float>(accessor, end, easing);
    }
    TweenObject& Tween(const IValueAccessor<Vector2>& accessor, Vector2 end,
                       const Easing::EasingFunction& easing = nullptr) {
        return Tween<Vector2>(accessor, end, easing);
    }

    // A setter made elsewhere, run with this tween.
    TweenObject& AddSetter(ValueSetterBase* setter) {
        setters_.push_back(setter);
        return *this;
    }
    // A setter whose end value is only applied when the tween finishes.
    TweenObject& AddFinishSetter(ValueSetterBase* setter) {
        finishSetters_.push_back(setter);
        return *this;
    }

    TweenObject& OnComplete(Action action) override;
    TweenObject& OnComplete(TargetAction action);

    Object* Target() const noexcept { return target_; }
    std::size_t SetterCount() const noexcept { return setters_.size(); }

    void UpdateRatio(float ratio) override;
    void Reset() override { ResetInterval(); }
    void Clean() override;
    void Free() override;

    static void SetTargetValues(const std::vector<ValueSetterBase*>& setters);

protected:
    void Start() override;
    void Finish() override;

private:
    Object* target_ = nullptr;
    std::vector<ValueSetterBase*> setters_;
    std::vector<ValueSetterBase*> finishSetters_;
    std::vector<TargetAction> targetActions_;  // run from targetHead_ on, as the completion actions
    std::size_t targetHead_ = 0;
};

// Tweens played one after another; each update goes whole to the current step, and the next step
// starts on the following update.
class Sequence final : public ITween, public ICompletableTween {
public:
    static Sequence* New(Object* target);

    // The last step, which must be an interval tween.
    TweenObject& LastTween() const;
    // Appends a new step of the given duration on the sequence's target.
    Sequence& Append(float duration);
    // Appends any tween as a step (a nested sequence, an endless repeat).
    Sequence& Append(ITween* tween);

    template <class V>
    Sequence& Tween(const IValueAccessor<V>& accessor, V end, const Easing::EasingFunction& easing = nullptr) {
        LastTween().Tween<V>(accessor, end, easing);
        return *this;
    }
    Sequence& Tween(const IValueAccessor<float>& accessor, float end, const Easing::EasingFunction& easing = nullptr) {
        return Tween<float>(accessor, end, easing);
    }
    Sequence& Tween(const IValueAccessor<Vector2>& accessor, Vector2 end,
                    const Easing::EasingFunction& easing = nullptr) {
        return Tween<Vector2>(accessor, end, easing);
    }
    Sequence& OnComplete(Action action) override;
    Sequence& OnComplete(TweenObject::TargetAction action);

    void Update(float dt) override;
    bool Finished() const override { return index_ == tweens_.size(); }
    void Reset() override;
    void Clean() override;
    void Free() override;

    Object* Target() const noexcept { return target_; }
    std::size_t Count() const noexcept { return tweens_.size(); }
    std::size_t CurrentIndex() const noexcept { return index_; }

private:
    std::vector<ITween*> tweens_;
    Object* target_ = nullptr;
    std::size_t index_ = 0;
};

// Restarts its inner tween whenever it finishes; never finishes itself. It owns the inner tween
// and returns it to its pool when cleaned (also when that happens during its own update).
class RepeatForever final : public ITween {
public:
    static RepeatForever* New(ITween* inner);

    void Update(float dt) override;
    bool Finished() const override { return finished_; }
    void Reset() override { finished_ = false; }
    void Clean() override;
    void Free() override;

private:
    ITween* inner_ = nullptr;
    bool finished_ = false;
};

}  // namespace Pelmora2D::Effects::Tweening
