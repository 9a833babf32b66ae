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

// Tweens freed during a pass, waiting for its end. Both lists belong to the game thread; the
// vector keeps its capacity, so a steady animation allocates nothing here.
struct ParkedTween {
    ITween* Tween;
    void (*Release)(ITween*);
};
thread_local int passDepth = 0;
thread_local std::vector<ParkedTween> parked;

template <class T>
void ReleaseToPool(ITween* tween) {
    PoolOf<T>().Free(static_cast<T*>(tween));
}

template <class T>
void Recycle(T* tween) {
    if (passDepth == 0) {
        PoolOf<T>().Free(tween);
        return;
    }
    tween->Clean();
    parked.push_back({tween, &ReleaseToPool<T>});
}

}  // namespace

// ---- TweenPass ----

TweenPass::TweenPass() noexcept {
    ++passDepth;
}

TweenPass::~TweenPass() {
    if (--passDepth > 0) {
        return;
    }
    // Returning a tween cleans it again, which finds nothing left to release: every tween was
    // cleaned when it was parked, and its inner tweens were parked then too.
    for (std::size_t i = 0; i < parked.size(); ++i) {
        parked[i].Release(parked[i].Tween);
    }
    parked.clear();
}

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

namespace {

// Runs the queue from head on, taking each action out before it runs. The queue is re-read after
// every action, so one queued by an action still runs now, and one that cleans the tween (which
// empties the queue and rewinds head) leaves only what is queued after it.
template <class A, class Run>
void RunQueue(std::vector<A>& queue, std::size_t& head, const Run& run) {
    while (head < queue.size()) {
        A action = std::move(queue[head]);
        ++head;
        run(action);
    }
    queue.clear();
    head = 0;
}

}  // namespace

void IntervalTweenBase::RunCompletionActions() {
    RunQueue(completionActions_, completionHead_, [](const Action& action) { action(); });
}

void IntervalTweenBase::ResetInterval() noexcept {
    started_ = false;
    completed_ = false;
    elapsed_ = 0;
}

void IntervalTweenBase::CleanInterval() noexcept {
    completionActions_.clear();
    completionHead_ = 0;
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

// By index: a property setter that cleans the tweener empties the list under the loop.
void TweenObject::Start() {
    for (std::size_t i = 0; i < setters_.size(); ++i) {
        setters_[i]->Start();
    }
}

void TweenObject::UpdateRatio(float ratio) {
    for (std::size_t i = 0; i < setters_.size(); ++i) {
        setters_[i]->SetValue(ratio);
    }
}

void TweenObject::SetTargetValues(const std::vector<ValueSetterBase*>& setters) {
    for (std::size_t i = 0; i < setters.size(); ++i) {
        setters[i]->ApplyEndValue();
    }
}

void TweenObject::Finish() {
    SetTargetValues(finishSetters_);
    RunCompletionActions();
    // The target is read for each action: one may have cleaned the tween.
    RunQueue(targetActions_, targetHead_, [this](const TargetAction& action) { action(*target_); });
}

void TweenObject::Clean() {
    CleanInterval();
    targetActions_.clear();
    targetHead_ = 0;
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

void TweenObject::Free() {
    Recycle(this);
}

// ---- Sequence ----

Sequence* Sequence::New(Object* target) {
    Sequence* sequence = PoolOf<Sequence>().New();
    sequence->target_ = target;
    sequence->index_ = 0;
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
    // An action of the step may have cleaned this sequence (its steps are gone, the index is back
    // at 0): then there is nothing to advance.
    if (index_ < tweens_.size() && tweens_[index_] == current && current->Finished()) {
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

void Sequence::Free() {
    Recycle(this);
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::New(ITween* inner) {
    RepeatForever* repeat = PoolOf<RepeatForever>().New();
    repeat->inner_ = inner;
    return repeat;
}

void RepeatForever::Update(float dt) {
    inner_->Update(dt);
    // Cleaned from an action of the inner tween: the inner tween is gone.
    if (inner_ != nullptr && inner_->Finished()) {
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

void RepeatForever::Free() {
    Recycle(this);
}

}  // namespace Pelmora2D::Effects::Tweening
