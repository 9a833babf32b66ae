#pragma once

#include <memory>
#include <vector>

#include "content/effects/CosPropertyChanger.h"
#include "screens/menu/ChapterItem.h"

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Screens {

// The fifth chapter's planet: a turning ocean over a turning planet, swaying vines, holes that
// open and close over minutes, energy balls, and a frame of leaves over the whole screen that zooms
// in from outside as the planet comes to the front.
class Chapter5 : public ChapterItem {
public:
    // Depth from which the leaves show.
    static constexpr float LeavesDepth = 0.8f;
    static constexpr float OceanDegreesPerSecond = 11;
    static constexpr float BackgroundDegreesPerSecond = -7;

    using ChapterItem::ChapterItem;
    ~Chapter5() override;

    void RefreshDepth() override;
    void Update(float dt) override;

    // None without a menu.
    const Pelmora2D::Visual::NodePtr& LeafFrame() const noexcept { return leafFrame_; }
    const Pelmora2D::Visual::NodePtr& LeafLayer() const noexcept { return leafLayer_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Ocean() const noexcept { return ocean_; }

protected:
    void CreateSprites() override;
    void DisposeCore(bool disposing) override;

private:
    void CreateLianas();
    void CreateForegrounds();

    Pelmora2D::Visual::NodePtr leafLayer_;
    Pelmora2D::Visual::NodePtr leafFrame_;
    std::vector<std::unique_ptr<Content::Effects::CosPropertyChanger>> drivers_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> foreground_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> ocean_;
};

}  // namespace Velvane::Screens
