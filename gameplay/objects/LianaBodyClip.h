#pragma once

#include <memory>
#include <vector>

#include "gameplay/VelvaneBodyClip.h"
#include "gameplay/objects/LianaPart.h"

namespace Velvane::Content::Effects {
class LianaSprite;
}

namespace Velvane::Gameplay {

class LianaData;

// A hanging vine: its inner bodies swing on their own and its band is drawn through all of its
// bodies every frame, at layer -3 of the level. The band places itself by its points, so the clip
// neither follows the first body nor turns with it. No level item makes one (vines are not read
// from level files); it is made on a vine's data given by code.
class LianaBodyClip : public VelvaneBodyClip {
public:
    // data must hold at least one body (an ArgumentException otherwise).
    LianaBodyClip(LevelBuilderBase& builder, std::shared_ptr<LianaData> data, NodePtr clip,
                  std::shared_ptr<Content::Hashtable> config);

    // The body clip's update, each part's swing in order, then the band rebuilt.
    void Update(float dt) override;
    void UpdatePosition() override {}
    void UpdateRotation() override {}

    const std::shared_ptr<LianaData>& Data() const noexcept { return data_; }
    const std::shared_ptr<Content::Effects::LianaSprite>& VineSprite() const noexcept { return vineSprite_; }
    // One for each body but the first and the last.
    const std::vector<LianaPart>& Parts() const noexcept { return parts_; }

protected:
    // The band: black, with the item's "alpha" (its low byte) when it has one; width 0 (one
    // random draw is made for a width and left unused).
    void Initialize() override;

private:
    std::shared_ptr<LianaData> data_;
    std::shared_ptr<Content::Effects::LianaSprite> vineSprite_;
    std::vector<LianaPart> parts_;
};

}  // namespace Velvane::Gameplay
