#pragma once

#include <memory>
#include <utility>

#include "engine/util/IUpdatable.h"
#include "engine/util/Vector.h"
#include "engine/visual/Node.h"

namespace Velvane::Content::Effects {

class IBodyPositionProvider;
class IPlayScreen;

// A steering point that carries a node round a target: the node moves at a constant speed along
// its heading, and the heading turns toward the target at a limited rate, so the node circles it.
// Positions are view units in the node's parent, angles radians.
//
// Made through Create: with a play screen the satellite joins the play screen's updatables, which
// update it every frame and drop it after Remove; without one its owner calls Update. A subclass
// that chases another point overrides TargetPosition.
class Satellite : public Pelmora2D::IUpdatable, public Pelmora2D::IRemovable {
public:
    // Longest step of one update, seconds: a long frame does not fling the node away.
    static constexpr float MaxStep = 1.0f / 30.0f;

    // Places node at target, then randomises speed (30..50 units/s) and turn rate (0.18..0.28; a
    // slower 0.12..0.2 when the play screen is in chapter index 5), in that order. A centre needs a
    // play screen (its physics scale turns metres into units).
    Satellite(IPlayScreen* game, Pelmora2D::Visual::NodePtr node, IBodyPositionProvider* centre,
              float heading, Pelmora2D::Vector2 target);
    ~Satellite() override = default;

    template <class T = Satellite, class... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        auto satellite = std::make_shared<T>(std::forward<Args>(args)...);
        static_cast<Satellite&>(*satellite).JoinPlayScreen(satellite);
        return satellite;
    }

    // The centre's body position in view units when there is a centre, else the fixed target.
    virtual Pelmora2D::Vector2 TargetPosition() const;
    // Turns toward TargetPosition by at most t x turn rate x 30 radians, then moves t x speed along
    // the heading, with t = min(dt, MaxStep).
    void Update(float dt) override;
    // Hides the node; the play screen drops the satellite after its next pass.
    void Remove();
    bool ShouldBeRemoved() const override { return shouldRemove_; }

    const Pelmora2D::Visual::NodePtr& Node() const noexcept { return node_; }
    IPlayScreen* Game() const noexcept { return game_; }
    IBodyPositionProvider* Centre() const noexcept { return centre_; }
    void SetCentre(IBodyPositionProvider* centre);
    Pelmora2D::Vector2 Target() const noexcept { return target_; }
    float Heading() const noexcept { return heading_; }
    // Units per second.
    float Speed() const noexcept { return speed_; }
    void SetSpeed(float value) noexcept { speed_ = value; }
    // Radians per 1/30 s.
    float TurnRate() const noexcept { return turnRate_; }
    void SetTurnRate(float value) noexcept { turnRate_ = value; }

private:
    void JoinPlayScreen(const std::shared_ptr<Satellite>& self);

    Pelmora2D::Visual::NodePtr node_;
    IPlayScreen* game_;
    IBodyPositionProvider* centre_;
    float heading_;
    float speed_;
    float turnRate_;
    bool shouldRemove_ = false;
    Pelmora2D::Vector2 target_;
};

}  // namespace Velvane::Content::Effects
