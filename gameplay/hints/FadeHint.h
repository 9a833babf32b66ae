#pragma once

#include <algorithm>
#include <vector>

#include "engine/util/Delegate.h"
#include "engine/util/EventSender.h"
#include "gameplay/IRestartable.h"
#include "gameplay/hints/HintBase.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/FarseerUtil.h"

namespace Velvane::Gameplay {

// Timed hint. While armed it polls until touch input is enabled on the play screen, then appears
// ShowDelay s later and fades in over FadeInTime; if HasToHide it leaves ShownSeconds after it
// started appearing. Once Hidden it stays hidden until the soft restart re-arms it.
//
// Times in seconds of the play screen's scheduler, so pauses stop them.
class FadeHint : public HintBase, public IRestartable {
public:
    static constexpr float ShowDelay = 2.0f;
    static constexpr float ShownSeconds = 5.0f;
    static constexpr float RestartFadeSeconds = 0.2f;
    // How far round itself a hint looks for the object it explains: 200 pixels, in metres.
    static constexpr float Reach = 200 * Box2DConfig::kScale;

    FadeHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
             std::shared_ptr<Content::Hashtable> config);

    virtual float FadeInTime() const { return 2.0f; }
    // Back to the state after construction: the view fades out over 0.2 s, the hint is armed and
    // no pending show or hide runs.
    void Restart() override;
    virtual bool HasToHide() const { return true; }

    // The view never follows anything by itself.
    void Update(float dt) override;

    // Fades the view in from its current opacity; nothing while Hidden.
    void Show();
    // Fades the view out over time seconds and hides it at the end; Hidden is not touched.
    void Hide(float time);
    // Sends the hint away: Hidden, and a fade out taking the view's opacity in seconds (truncated
    // to 1/255). Nothing when it is already away.
    void Hide();
    // A fade out over half the time Hide() would take; Hidden is not touched.
    void HalfHide();

    bool Armed() const noexcept { return armed_; }
    void SetArmed(bool value) noexcept { armed_ = value; }
    bool Hidden() const noexcept { return hidden_; }
    void SetHidden(bool value) noexcept { hidden_ = value; }
    const std::vector<Pelmora2D::Action>& ScheduledActions() const noexcept { return scheduledActions_; }

protected:
    // The first object of the class T (or derived from it) in the square of half-side radius
    // metres round the hint; null when there is none.
    template <class T>
    T* FindFirst(float radius) const {
        return FarseerUtil::Query<T>(Builder().World(), PositionMetres(), radius);
    }
    // Every such object, each once, in the order the world finds them.
    template <class T>
    std::vector<T*> FindAll(float radius) const {
        std::vector<T*> found;
        for (IContactHandler* clip : FarseerUtil::Query(Builder().World(), PositionMetres(), radius,
                                                        FarseerUtil::TypePredicate<T>())) {
            auto* object = dynamic_cast<T*>(clip);
            if (object != nullptr && std::find(found.begin(), found.end(), object) == found.end()) {
                found.push_back(object);
            }
        }
        return found;
    }
    // Subscribes the handler so that the sender holds it once, however often the hint binds.
    static void Listen(Pelmora2D::Events::EventSender<>& sender, const Pelmora2D::Action& handler) {
        sender.RemoveListener(handler);
        sender.AddListener(handler);
    }
    // No pending show or hide runs any more.
    void CancelScheduled();
    // Schedules the action on the play screen and keeps it, so that Restart can cancel it.
    void ScheduleKept(Pelmora2D::Action action, float delay);

private:
    // The view turns invisible (the end of a fade out).
    void HideView();

    std::vector<Pelmora2D::Action> scheduledActions_;
    bool armed_ = true;
    bool hidden_ = false;
};

}  // namespace Velvane::Gameplay
