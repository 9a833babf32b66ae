#include "engine/effects/tweening/Tweener.h"

#include <algorithm>

#include "engine/util/Exceptions.h"

namespace Pelmora2D::Effects::Tweening {

void Tweener::Add(ITween* tween, std::optional<int> tag) {
    std::lock_guard guard(lock_);
    running_.Add(TweenAndTag{tween, tag});  // deferred to the end of the pass when inside one
}

TweenObject& Tweener::Start(float duration, std::optional<int> tag, Object* target) {
    TweenObject* tween = TweenObject::New(duration, target != nullptr ? target : owner_);
    Add(tween, tag);
    return *tween;
}

Sequence& Tweener::StartSequence(float duration, std::optional<int> tag, Object* target) {
    Sequence* sequence = Sequence::New(target != nullptr ? target : owner_);
    sequence->Append(duration);
    Add(sequence, tag);
    return *sequence;
}

Sequence& Tweener::StartSequence() {
    Sequence* sequence = Sequence::New(owner_);
    Add(sequence, std::nullopt);
    return *sequence;
}

void Tweener::Start(ITween* tween, std::optional<int> tag) {
    if (tween == nullptr) {
        throw ArgumentNullException("tween");
    }
    Add(tween, tag);
}

void Tweener::Update(float dt) {
    std::lock_guard guard(lock_);
    TweenPass pass;
    std::vector<TweenAndTag>& entries = running_.BeginForEach();
    cleanedThisPass_ = false;
    freedThisPass_.clear();
    struct EndPass {
        Tweener& self;
        ~EndPass() {
            self.running_.EndForEach();
            self.freedThisPass_.clear();
            self.cleanedThisPass_ = false;
        }
    } endPass{*this};

    // The list itself does not change during the pass: additions and removals are deferred.
    for (std::size_t i = 0; i < entries.size() && !cleanedThisPass_; ++i) {
        ITween* tween = entries[i].Tween;
        tween->Update(dt);
        if (cleanedThisPass_) {
            break;  // an action cleaned the tweener: every tween of the pass has been freed
        }
        if (tween->Finished()) {
            freedThisPass_.push_back(tween);
            running_.Remove(entries[i]);
            tween->Free();
        }
    }
}

void Tweener::Stop(int tag) {
    if (running_.Walking()) {
        for (const TweenAndTag& entry : running_) {
            if (entry.Tag == tag) {
                throw NotImplementedException("The method or operation is not implemented.");
            }
        }
        return;
    }
    for (std::size_t i = running_.Count(); i-- > 0;) {
        TweenAndTag entry = running_[i];
        if (entry.Tag == tag) {
            running_.RemoveAt(i);
            entry.Tween->Free();
        }
    }
}

void Tweener::Clean() {
    std::lock_guard guard(lock_);
    // A second clean in the same pass finds only tweens the first one freed (those started since
    // are not in the walked list and survive either clean).
    if (running_.Count() == 0 || cleanedThisPass_) {
        return;
    }
    for (const TweenAndTag& entry : running_) {
        bool alreadyFreed = std::find(freedThisPass_.begin(), freedThisPass_.end(), entry.Tween) != freedThisPass_.end();
        if (!alreadyFreed) {
            entry.Tween->Free();
        }
    }
    if (running_.Walking()) {
        cleanedThisPass_ = true;
        running_.Clear();  // forgets the recorded removals, clears at the end of the pass
    } else {
        running_.Clear();
    }
}

Tweener::~Tweener() {
    Clean();
}

void Tweener::DisposeCore(bool /*disposing*/) { Clean(); }

}  // namespace Pelmora2D::Effects::Tweening
