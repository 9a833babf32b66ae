#pragma once

#include <unordered_map>

#include "engine/input/ITouchListener.h"
#include "engine/util/EventSender.h"
#include "engine/util/Vector.h"

namespace Velvane::Controls {

// Turns a short touch into a click for things that are not buttons: it takes every new touch
// offered at its priority, forgets one that moves farther than Tolerance from where it began, and
// raises Click when a touch it still holds ends (while enabled).
//
// Registered with the running game's touch controller from its making until Remove (or its
// destruction).
class ClickListener : public Pelmora2D::Input::ITouchListener {
public:
    explicit ClickListener(int priority);
    ~ClickListener() override;
    ClickListener(const ClickListener&) = delete;
    ClickListener& operator=(const ClickListener&) = delete;

    // Raised with the touch, then once more without it (its plain listeners).
    Pelmora2D::Events::EventSender<Pelmora2D::Input::Touch*>& Click() noexcept { return click_; }

    // Design units of the root.
    float Tolerance() const noexcept { return tolerance_; }
    void SetTolerance(float value) noexcept { tolerance_ = value; }
    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool value) noexcept { enabled_ = value; }
    // Whether a radius listener also applies the distance test.
    bool CheckDistance() const noexcept { return checkDistance_; }
    void SetCheckDistance(bool value) noexcept { checkDistance_ = value; }
    bool Registered() const noexcept { return registered_; }
    // Touches held now.
    std::size_t HeldCount() const noexcept { return starts_.size(); }

    // Unregisters from the touch controller; later calls do nothing.
    void Remove();

    bool TouchBegin(Pelmora2D::Input::Touch& touch) override;
    bool TouchMove(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;

protected:
    // Whether the touch may still become a click.
    virtual bool KeepsTouch(const Pelmora2D::Input::Touch& touch, Pelmora2D::Vector2 start) const;
    virtual bool IsEnabled() const { return enabled_; }
    bool WithinTolerance(const Pelmora2D::Input::Touch& touch, Pelmora2D::Vector2 start) const;

private:
    Pelmora2D::Events::EventSender<Pelmora2D::Input::Touch*> click_;
    std::unordered_map<const Pelmora2D::Input::Touch*, Pelmora2D::Vector2> starts_;
    bool registered_ = false;
    float tolerance_ = 20;
    bool enabled_ = true;
    bool checkDistance_ = false;
};

}  // namespace Velvane::Controls
