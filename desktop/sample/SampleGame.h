#pragma once

#include <memory>
#include <vector>

#include "engine/core/Pelmora2DGame.h"

namespace Pelmora2D::Visual {
class AnimationNode;
class Node;
class Sprite;
}  // namespace Pelmora2D::Visual
namespace Pelmora2D::Visual::Text {
class Label;
}  // namespace Pelmora2D::Visual::Text

namespace Velvane::Desktop::Sample {

// The small engine game the desktop program runs until the game's application object exists: a
// scene of sprites, a timeline clip and a label from the sample content beside the program
// ("Assets/Content", string tables in "Resources/"). A tapped box turns by 45 degrees; the back key
// (Escape or a gamepad's Back) quits. Like the application object, it applies the saved full-screen
// wish once at start, writes the preference files after every update when a save was asked for,
// and saves them at exit.
//
// The scene is laid out in 800 x 600 design units, y up from the bottom-left, scaled uniformly into
// the canvas and centred.
class SampleGame : public Pelmora2D::Pelmora2DGame {
public:
    static constexpr float DesignWidth = 800;
    static constexpr float DesignHeight = 600;
    // Where the three boxes stand, design units.
    static constexpr float BoxY = 140;
    static constexpr float BoxXs[3] = {200, 400, 600};
    static constexpr float OrbitX = 400;
    static constexpr float OrbitY = 340;
    static constexpr float TitleY = 560;
    // The game area's colour; the letterbox bars stay black.
    static constexpr Pelmora2D::Graphics::Color NightBlue =
        Pelmora2D::Graphics::Color::FromPacked(0xFF3C1814);

    SampleGame();
    ~SampleGame() override;

    void Initialize(Pelmora2D::ApplicationController& controller) override;
    void Update(float dt) override;
    void OnExiting() override;

    // The scene's parts, for tests.
    const std::vector<std::shared_ptr<Pelmora2D::Visual::Sprite>>& Boxes() const noexcept { return boxes_; }
    Pelmora2D::Visual::AnimationNode* Orbit() const noexcept { return orbit_.get(); }
    Pelmora2D::Visual::Text::Label* Title() const noexcept { return title_.get(); }
    // Design units to canvas pixels (y down), as the scene is laid out now.
    Pelmora2D::Vector2 DesignToCanvas(Pelmora2D::Vector2 design) const noexcept;
    int BackPresses() const noexcept { return backPresses_; }

protected:
    std::shared_ptr<Pelmora2D::Visual::RootNode> CreateRootNode() override;

private:
    void BuildScene();
    void OnBack();
    void RequestQuit();

    std::shared_ptr<Pelmora2D::Visual::Node> scene_;
    std::vector<std::shared_ptr<Pelmora2D::Visual::Sprite>> boxes_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> star_;
    std::shared_ptr<Pelmora2D::Visual::AnimationNode> orbit_;
    std::shared_ptr<Pelmora2D::Visual::Text::Label> title_;
    float sceneScale_ = 1;
    Pelmora2D::Vector2 sceneOffset_{0, 0};
    int backPresses_ = 0;
};

}  // namespace Velvane::Desktop::Sample
