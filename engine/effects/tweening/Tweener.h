#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "engine/effects/tweening/Tween.h"
#include "engine/util/DisposableBase.h"
#include "engine/util/ForEachCollection.h"
#include "engine/util/IUpdatable.h"
#include "engine/util/Pool.h"

namespace Pelmora2D::Effects::Tweening {

// Runs the tweens of one owner (a node, or the game object): each update advances every running
// tween in start order, frees finished ones and drops them. Tweens started during an update
// (from a completion action, say) are first updated in the next one. A tweener destroyed with
// tweens still running gives them back to their pools, as Clean does.
class Tweener final : public DisposableBase, public IUpdatable, public Data::ICleanable {
public:
    struct TweenAndTag {
        ITween* Tween = nullptr;
        std::optional<int> Tag;
        friend bool operator==(const TweenAndTag&, const TweenAndTag&) = default;
    };

    // owner is the default target of the tweens; it must outlive the tweener's running tweens.
    explicit Tweener(Object* owner) : owner_(owner) {}
    ~Tweener() override;

    TweenObject& Start(float duration, std::optional<int> tag = std::nullopt, Object* target = nullptr);
    Sequence& StartSequence(float duration, std::optional<int> tag = std::nullopt, Object* target = nullptr);
    // An empty sequence on the owner; the caller appends its steps before the next update.
    Sequence& StartSequence();
    // Runs an existing tween (an endless repeat, say).
    void Start(ITween* tween, std::optional<int> tag);

    void Update(float dt) override;

    // Removes and frees every tween with the tag. During an update pass a matching tween cannot be
    // removed: that is a not-implemented failure and nothing changes.
    void Stop(int tag);

    // Frees every running tween and empties the list (at the end of the pass when called from
    // inside one; tweens started in that pass survive).
    void Clean() override;

    std::size_t Count() const noexcept { return running_.Count(); }
    Object* Owner() const noexcept { return owner_; }

protected:
    void DisposeCore(bool disposing) override;

private:
    void Add(ITween* tween, std::optional<int> tag);

    Object* owner_;
    std::recursive_mutex lock_;
    Collections::ForEachCollection<TweenAndTag> running_;
    std::vector<ITween*> freedThisPass_;  // to free each tween exactly once when cleaned mid-pass
    bool cleanedThisPass_ = false;
};

}  // namespace Pelmora2D::Effects::Tweening
