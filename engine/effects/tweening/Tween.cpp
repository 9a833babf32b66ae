#include "engine/effects/tweening/Tween.h"

#include <algorithm>

#include "engine/util/Exceptions.h"

namespace Pelmora2D::Effects::Tweening {

namespace {

template <class T>
Data::Pool<T>& PoolOf() {
    static Data::Pool<T> pool([] { return std::make_unique<T>(); });
    return pool;
}

}  // namespace

// ---- IntervalTweenBase ----

void IntervalTweenBase::Update(float dt) {
    if (!started_) {
        started_ = true;
        Start();
    }
    elapsed_ += dt;
    float ratio = elapsed_ / duration_;
    // A zero duration on a zero step gives 0/0: the setters see the end value (ratio clamped to 1)
    // but the tween does not complete until a positive step.
    UpdateRatio(std::min(1.0f, ratio));
    if (ratio >= 1) {
        completed_ = true;
    }
    if (completed_) {
        Finish();
    }
}

ICompletableTween& IntervalTweenBase::OnComplete(Action action) {
    if (!action) {
        throw ArgumentNullException("action");
    }
    completionActions_.push_back(std::move(action));
    return *this;
}

void IntervalTweenBase::RunCompletionActions() {
    // An action that adds another runs it in the same loop.
    while (!completionActions_.empty()) {
        Action action = std::move(completionActions_.front());
        completionActions_.pop_front();
        action();
    }
}

void IntervalTweenBase::ResetInterval() noexcept {
    started_ = false;
    completed_ = false;
    elapsed_ = 0;
}

void IntervalTweenBase::CleanInterval() noexcept {
    completionActions_.clear();
    ResetInterval();
}

// ---- TweenObject ----

TweenObject* TweenObject::New(float duration, Object* target) {
    TweenObject* tween = PoolOf<TweenObject>().New();
    tween->duration_ = duration;
    tween->target_ = target;
    return tween;
}

TweenObject& TweenObject::OnComplete(Action action) {
    IntervalTweenBase::OnComplete(std::move(action));
    return *this;
}

TweenObject& TweenObject::OnComplete(TargetAction action) {
    if (!action) {
        throw ArgumentNullException("action");
    }
    targetActions_.push_back(std::move(action));
    return *this;
}

void TweenObject::Start() {
    for (ValueSetterBase* setter : setters_) {
        setter->Start();
    }
}

void TweenObject::UpdateRatio(float ratio) {
    for (ValueSetterBase* setter : setters_) {
        setter->SetValue(ratio);
    }
}

void TweenObject::SetTargetValues(const std::vector<ValueSetterBase*>& setters) {
    for (ValueSetterBase* setter : setters) {
        setter->ApplyEndValue();
    }
}

void TweenObject::Finish() {
    SetTargetValues(finishSetters_);
    RunCompletionActions();
    while (!targetActions_.empty()) {
        TargetAction action = std::move(targetActions_.front());
        targetActions_.pop_front();
        action(*target_);
    }
}

void TweenObject::Clean() {
    CleanInterval();
    targetActions_.clear();
    for (ValueSetterBase* setter : finishSetters_) {
        setter->Free();
    }
    finishSetters_.clear();
    for (ValueSetterBase* setter : setters_) {
        setter->Free();
    }
    setters_.clear();
    target_ = nullptr;
}

void TweenObject::Free() { PoolOf<TweenObject>().Free(this); }

// ---- Sequence ----

Sequence* Sequence::New(Object* target) {
    Sequence* sequence = PoolOf<Sequence>().New();
    sequence->target_ = target;
    return sequence;
}

TweenObject& Sequence::LastTween() const {
    if (tweens_.empty()) {
        throw InvalidOperationException("Sequence contains no elements");
    }
    auto* last = dynamic_cast<TweenObject*>(tweens_.back());
    if (last == nullptr) {
        throw InvalidCastException("The last step of the sequence is not an interval tween.");
    }
    return *last;
}

Sequence& Sequence::Append(float duration) {
    tweens_.push_back(TweenObject::New(duration, target_));
    return *this;
}

Sequence& Sequence::Append(ITween* tween) {
    tweens_.push_back(tween);
    return *this;
}

Sequence& Sequence::OnComplete(Action action) {
    LastTween().OnComplete(std::move(action));
    return *this;
}

Sequence& Sequence::OnComplete(TweenObject::TargetAction action) {
    LastTween().OnComplete(std::move(action));
    return *this;
}

void Sequence::Update(float dt) {
    if (index_ >= tweens_.size()) {
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    ITween* current = tweens_[index_];
    current->Update(dt);
    if (current->Finished()) {
        ++index_;
    }
}

void Sequence::Reset() {
    index_ = 0;
    for (ITween* tween : tweens_) {
        tween->Reset();
    }
}

void Sequence::Clean() {
    for (ITween* tween : tweens_) {
        tween->Free();
    }
    tweens_.clear();
    target_ = nullptr;
    index_ = 0;
}

void Sequence::Free() { PoolOf<Sequence>().Free(this); }

// ---- RepeatForever ----

RepeatForever* RepeatForever::New(ITween* inner) {
    RepeatForever* repeat = PoolOf<RepeatForever>().New();
    repeat->inner_ = inner;
    return repeat;
}

void RepeatForever::Update(float dt) {
    inner_->Update(dt);
    if (inner_->Finished()) {
        inner_->Reset();
    }
}

void RepeatForever::Clean() {
    if (inner_ != nullptr) {
        inner_->Free();
        inner_ = nullptr;
    }
    finished_ = false;
}

void RepeatForever::Free() { PoolOf<RepeatForever>().Free(this); }

}  // namespace Pelmora2D::Effects::Tweening
