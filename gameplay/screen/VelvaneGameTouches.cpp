// The play screen's touch routing and its position providers.
#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "gameplay/BodyClip.h"
#include "gameplay/IClickable.h"
#include "gameplay/IPositionDepedent.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/screen/ClickableComparer.h"
#include "gameplay/screen/TouchPositionProvider.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Input::Touch;

namespace {

// Runs a level object's touch handler as the physics world's actor, so that a value it hands the
// world that cannot be taken is blamed on its item.
template <class F>
void ActAs(LevelBuilderBase* builder, IClickable& clickable, F&& handle) {
    // Without a builder there is no physics world to name an actor in, so the handler runs bare.
    if (builder == nullptr) {
        handle();
        return;
    }
    // The scope lives until this function returns, so it covers the whole handler call; a
    // clickable that is no IContactHandler is passed as a null actor.
    PhysicsWorld::ActorScope acting(builder->World(), dynamic_cast<IContactHandler*>(&clickable));
    handle();
}

}  // namespace

bool VelvaneGame::TouchBegin(Touch& touch) {
    // While touches are off or the game is paused, the touch gets no position provider and is not
    // routed.
    if (!touchesEnabled_ || Paused()) {
        return false;
    }
    // Every accepted touch becomes a weighted position provider, whether or not any object claims
    // it; touchProviders_ owns it and TouchEnd destroys it.
    touchProviders_.push_back(std::make_unique<TouchPositionProvider>(*this, touch));
    AddPositionProvider({touchProviders_.back().get(), TouchWeight});
    // Passing false offers the touch to every clickable under it, not only those that accept free
    // touches; an unclaimed touch waits in freeTouches_ for later offers.
    if (ProcessTouchIsFree(touch, false)) {
        return true;
    }
    freeTouches_.push_back(&touch);
    return true;
}

// Returns true only when some candidate's TouchBegan took the touch; that candidate is then
// recorded as its owner.
bool VelvaneGame::ProcessTouchIsFree(Touch& touch, bool free) {
    // With no root or builder, nothing can claim the touch.
    if (Root() == nullptr || Builder() == nullptr) {
        return false;
    }
    const Pelmora2D::Vector2 point = TouchToMetres(touch);
    // An owner may change the world and offer a touch again from inside TouchBegan: each nesting
    // depth keeps its own list, made once and reused, so a resting finger allocates nothing.
    if (offerDepth_ == candidates_.size()) {
        candidates_.emplace_back();
    }
    std::vector<IClickable*>& candidates = candidates_[offerDepth_];
    candidates.clear();
    // The callback returns true so the query visits every fixture in the box instead of stopping
    // at the first.
    Builder()->World().QueryAABB(FarseerUtil::CreateAABB(point, TouchQuerySize, TouchQuerySize),
                                 [&candidates, free](const FixtureHandle& fixture) {
                                     // Only bodies whose user data is a BodyClip that is also an
                                     // IClickable can receive touches; any other body is skipped.
                                     auto* clip = dynamic_cast<BodyClip*>(fixture.Body().UserData());
                                     auto* clickable = dynamic_cast<IClickable*>(clip);
                                     // With free set, an object that refuses free touches is not
                                     // offered one again after it has begun.
                                     if (clickable != nullptr && (!free || clickable->AcceptFreeTouches())) {
                                         candidates.push_back(clickable);
                                     }
                                     return true;
                                 });
    if (candidates.empty()) {
        return false;
    }
    // The sort sets the offer order, so the first candidate after sorting gets the first chance to
    // take the touch.
    ClickableComparer(point).Sort(candidates);
    // Depth is raised only after this level's list is filled, so a nested offer from TouchBegan
    // fills the next list and never clears the one being walked; Leave lowers it on every exit,
    // the early return included.
    ++offerDepth_;
    struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{offerDepth_};
    for (IClickable* candidate : candidates) {
        bool taken = false;
        ActAs(Builder(), *candidate, [&] { taken = candidate->TouchBegan(touch); });
        if (taken) {
            // The first candidate to take the touch stops the loop; the rest are not offered it.
            touchOwners_[&touch] = candidate;
            return true;
        }
    }
    return false;
}

void VelvaneGame::UpdateFreeTouch(Touch& touch) {
    if (ProcessTouchIsFree(touch, true)) {
        // A touch that found an owner stops being free.
        std::erase(freeTouches_, &touch);
    }
}

void VelvaneGame::ReofferFreeTouches() {
    acceptedTouches_.clear();
    // An index loop that rereads the size stays valid when a handler calls FreeTouch and appends
    // to freeTouches_ during the loop; removals wait until after it so no index shifts mid-loop.
    for (std::size_t i = 0; i < freeTouches_.size(); ++i) {
        Touch* touch = freeTouches_[i];
        if (ProcessTouchIsFree(*touch, true)) {
            acceptedTouches_.push_back(touch);
        }
    }
    for (Touch* touch : acceptedTouches_) {
        std::erase(freeTouches_, touch);
    }
    acceptedTouches_.clear();
}

bool VelvaneGame::TouchMove(Touch& touch) {
    // A free touch is offered again on every move; if it is taken here, the new owner also gets
    // this move below.
    if (std::find(freeTouches_.begin(), freeTouches_.end(), &touch) != freeTouches_.end()) {
        UpdateFreeTouch(touch);
    }
    if (IClickable* owner = TouchOwner(touch)) {
        ActAs(Builder(), *owner, [&] { owner->TouchMove(touch); });
    }
    return true;
}

void VelvaneGame::TouchEnd(Touch& touch) {
    std::erase(freeTouches_, &touch);
    const Touch* outer = endingTouch_;
    // While the owner handles the end, FreeTouch ignores this touch, so it cannot be put back into
    // freeTouches_ after being erased above; Restore puts back the outer value, so nested ends
    // work.
    endingTouch_ = &touch;
    struct Restore {
        const Touch*& slot;
        const Touch* value;
        ~Restore() { slot = value; }
    } restore{endingTouch_, outer};
    auto owner = touchOwners_.find(&touch);
    if (owner != touchOwners_.end()) {
        IClickable* clickable = owner->second;
        // The owner entry is erased before the handler runs, so the handler already sees the touch
        // as unowned.
        touchOwners_.erase(owner);
        ActAs(Builder(), *clickable, [&] { clickable->TouchEnd(touch); });
    }
    RemoveTouchProvider(touch);
}

void VelvaneGame::RemoveTouchProvider(const Touch& touch) {
    TouchPositionProvider* provider = GetTouchProvider(touch);
    if (provider == nullptr) {
        return;
    }
    // The provider is unregistered and its listeners told while it is still alive, and only then
    // is its owning pointer destroyed.
    RemovePositionProvider(provider);
    std::erase_if(touchProviders_, [provider](const std::unique_ptr<TouchPositionProvider>& held) {
        return held.get() == provider;
    });
}

void VelvaneGame::RemovePositionProvider(IVectorPositionProvider* provider) {
    const auto removed = std::erase_if(positionProviders_, [&](const PositionProviderValue& value) {
        if (value.Provider != provider) {
            return false;
        }
        // Each removed entry takes its own weight out of the total, keeping totalWeight_ equal to
        // the sum over positionProviders_.
        totalWeight_ -= value.Weight;
        return true;
    });
    if (removed == 0) {
        return;
    }
    // Listeners are told only when something was removed; walking a copy lets a listener add or
    // remove listeners during the call.
    const std::vector<IPositionDepedent*> listeners = positionListeners_;
    for (IPositionDepedent* listener : listeners) {
        listener->ProviderRemove(provider);
    }
}

void VelvaneGame::FreeTouch(Touch& touch) {
    // The touch being ended in TouchEnd is not made free again.
    if (&touch == endingTouch_) {
        return;
    }
    // Ownership is dropped without calling the owner's TouchEnd; the touch is listed as free at
    // most once.
    touchOwners_.erase(&touch);
    if (std::find(freeTouches_.begin(), freeTouches_.end(), &touch) == freeTouches_.end()) {
        freeTouches_.push_back(&touch);
    }
}

// Unlike TouchEnd, the owner is told the touch ended, but the touch keeps its position provider
// and is not made free.
void VelvaneGame::ReleaseTouch(Touch& touch) {
    std::erase(freeTouches_, &touch);
    auto owner = touchOwners_.find(&touch);
    if (owner != touchOwners_.end()) {
        IClickable* clickable = owner->second;
        touchOwners_.erase(owner);
        ActAs(Builder(), *clickable, [&] { clickable->TouchEnd(touch); });
    }
}

IClickable* VelvaneGame::TouchOwner(const Touch& touch) const {
    auto found = touchOwners_.find(&touch);
    return found != touchOwners_.end() ? found->second : nullptr;
}

TouchPositionProvider* VelvaneGame::GetTouchProvider(const Touch& touch) const {
    for (const PositionProviderValue& value : positionProviders_) {
        // Only touch providers are compared; the search is linear over all providers.
        auto* provider = dynamic_cast<TouchPositionProvider*>(value.Provider);
        if (provider != nullptr && &provider->Touch() == &touch) {
            return provider;
        }
    }
    return nullptr;
}

void VelvaneGame::AddPositionProvider(PositionProviderValue value) {
    totalWeight_ += value.Weight;
    positionProviders_.push_back(value);
    const std::vector<IPositionDepedent*> listeners = positionListeners_;
    for (IPositionDepedent* listener : listeners) {
        listener->ProviderAdded(value.Provider);
    }
}

IVectorPositionProvider* VelvaneGame::GetRandomPositionProvider() const {
    if (positionProviders_.empty()) {
        return nullptr;
    }
    // Weighted choice. Example: weights 1 and 3 give a total of 4; a draw of 2.5 passes the first
    // (sum 1) and stops at the second (sum 4).
    const auto draw = static_cast<float>(Pelmora2D::Maths::Random().NextDouble() * totalWeight_);
    float sum = 0;
    for (const PositionProviderValue& value : positionProviders_) {
        sum += value.Weight;
        if (sum >= draw) {
            return value.Provider;
        }
    }
    // Reached only when float rounding leaves the final sum below the draw.
    return positionProviders_.back().Provider;
}

}  // namespace Velvane::Gameplay
