#pragma once

#include <memory>

#include "engine/visual/Node.h"

namespace Velvane::Gameplay {

// One pair of a fly's wings: two wing sprites, each in a holder turned 10 degrees out, that swing
// 5 degrees either way in opposite phase, three seconds a swing, the whole time. Resting, the wings
// lie folded (sprites half as tall, the pair at 0.7 of its height); flying spreads them.
class FlyWings : public Pelmora2D::Visual::Node {
public:
    FlyWings() = default;

    // When it changes: the holder of the first wing turns to 25 degrees flying, 10 resting, and the
    // second wing sprite itself to the opposite; the sprites unfold or fold, and the pair's height
    // follows, each over half a second.
    void SetFlying(bool flying);
    bool Flying() const noexcept { return flying_; }

    // An endless sequence on the node's tweener: 1.5 s turning to angle, 1.5 s to -angle (radians).
    static void StartActionDiff(Pelmora2D::Visual::Node& node, float angle);

    const std::shared_ptr<Pelmora2D::Visual::Node>& WingSprite1() const noexcept { return wingSprite1_; }
    const std::shared_ptr<Pelmora2D::Visual::Node>& WingSprite2() const noexcept { return wingSprite2_; }
    const std::shared_ptr<Pelmora2D::Visual::Node>& WingHolder1() const noexcept { return wingHolder1_; }
    const std::shared_ptr<Pelmora2D::Visual::Node>& WingHolder2() const noexcept { return wingHolder2_; }

protected:
    void Initialize() override;

private:
    std::shared_ptr<Pelmora2D::Visual::Node> wingSprite1_;
    std::shared_ptr<Pelmora2D::Visual::Node> wingSprite2_;
    std::shared_ptr<Pelmora2D::Visual::Node> wingHolder1_;
    std::shared_ptr<Pelmora2D::Visual::Node> wingHolder2_;
    bool flying_ = false;
};

}  // namespace Velvane::Gameplay
