/*
 * Builds the fifth planet: a background and ocean, both scaled by 2.5, that each Update turns at
 * their own rates, plus six lianas, four holes with pulsing opacity, energy particles and a leaf
 * frame. The opacity and sway drivers are owned in drivers_ and advanced in Update. The leaf frame
 * lives in the menu's front layer rather than under the planet, so RefreshDepth fades and zooms it
 * by depth and DisposeCore takes it out of that layer.
 */
#include "screens/menu/planets/Chapter5.h"

#include <algorithm>
#include <string>

#include "content/config/VelvaneConfig.h"
#include "content/effects/CosPropertyChanger.h"
#include "content/effects/LianaSprite.h"
#include "content/effects/particles/ParticleSystem.h"
#include "engine/util/Maths.h"
#include "engine/visual/Sprite.h"
#include "screens/MainMenu.h"
#include "screens/menu/planets/PlanetEnergy.h"
#include "screens/menu/planets/PlanetLiana.h"
#include "screens/menu/planets/PlanetParts.h"

namespace Velvane::Screens {

namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

constexpr float kPlanetArtScale = 2.5f;

float Uniform() {
    return static_cast<float>(Pelmora2D::Maths::Random().NextDouble());
}

struct LianaPoints {
    Vector2 First;
    Vector2 Middle;
    Vector2 Last;
    bool Reduced;
};

// The first, middle and last points of each liana; Reduced ones get ReduceRange.
constexpr LianaPoints kLianas[] = {
    {{-25, -103}, {15, -139}, {57, -64}, false}, {{-116, 37}, {-114, 10}, {-72, 0}, true},
    {{-109, 27}, {-103, -7}, {-79, -21}, true},  {{26, -99}, {60, -111}, {77, -29}, false},
    {{-90, 45}, {-64, 78}, {-43, 66}, true},     {{-37, -123}, {-6, -165}, {30, -92}, false},
};

// A leaf of the frame: its place from the screen's top-right corner (FromTop: y from the top,
// FromRight: x from the right), its scale and its sway in degrees (none when both ends are 0).
struct Leaf {
    const char* Art;
    Vector2 Position;
    bool FromRight;
    bool FromTop;
    Vector2 Scale;
    float Degrees;
    float Sway;
};

constexpr Leaf kLeaves[] = {
    {"common/McLeafView4", {-400, -27}, true, true, {1.72f, 1.29f}, 171, 0},
    {"common/McLeafView3", {-293, -54}, true, true, {2.37f, 2.37f}, -172, 0},
    {"common/McLeafView5", {-16, -55}, true, true, {3.31f, 3.31f}, -22, 0},
    {"common/McLeafView1", {71, -124}, true, true, {2.71f, 2.71f}, 0, 5},
    {"common/McLeafView0", {89, -193}, true, true, {2.38f, 2.38f}, 0, 3},
    {"common/McLeafView0", {48, 168}, true, false, {2.45f, 2.45f}, 0, 1},
    {"common/McLeafView2", {68, 207}, true, false, {2.17f, 2.17f}, 0, 3},
    {"common/McLeafView4", {409, 42}, false, false, {-1.7f, 1.4f}, 0, 0},
    {"common/McLeafView3", {340, 48}, false, false, {-2.68f, 2.68f}, 4, 0},
    {"common/McLeafView5", {262, 45}, false, false, {-2.13f, 2.13f}, 0, 0},
    {"common/McLeafView2", {-124, -402}, false, true, {-2.97f, 2.97f}, 0, 4},
    {"common/McLeafView1", {-182, -364}, false, true, {-2.76f, 2.76f}, 0, 3},
};

}  // namespace

Chapter5::~Chapter5() = default;

void Chapter5::CreateSprites() {
    auto background = Node::Create<Sprite>("menu2/McPlanet5Background");
    background->SetScale(kPlanetArtScale);
    ocean_ = Node::Create<Sprite>("menu2/McPlanet5Ocean");
    ocean_->SetScale(kPlanetArtScale);
    Holder()->AddChild(background, 0);
    Holder()->AddChild(ocean_, 0);
    SetBackground(background);
    CreateLianas();
    foreground_ = Node::Create<Sprite>("menu2/McPlanet5Foreground");
    Holder()->AddChild(foreground_, 0);
    SetBlur(Node::Create<Sprite>("menu2/McPlanet5Blur"));
    for (int i = 1; i <= 4; ++i) {
        auto hole = Node::Create<Sprite>("menu2/McHole" + std::to_string(i));
        Holder()->AddChild(hole, 0);
        // Opacity runs between 0 and 1 at a random speed in [0.02/255, 0.07/255).
        drivers_.push_back(std::make_unique<Content::Effects::CosOpacityChanger>(
            hole, 0.0f, 1.0f, (Uniform() * 0.05f + 0.02f) / 255));
    }
    std::shared_ptr<Content::Effects::ParticleSystem> energy = MakePlanetParticles("common/McEnergyBall");
    energy->SetScale(0.55f);
    Holder()->AddChild(energy, 0);
    AddFading(energy);
    AddUpdating(std::make_shared<PlanetEnergy>(*energy, Vector2{35, 120}));
    CreateForegrounds();
}

void Chapter5::CreateLianas() {
    for (const LianaPoints& points : kLianas) {
        auto liana = Node::Create<PlanetLiana>(points.First, points.Middle, points.Last);
        if (points.Reduced) {
            liana->ReduceRange();
        }
        Holder()->AddChild(liana, 0);
        AddUpdatingNode(liana);
        // Fading goes to the liana's strip, not to the liana node.
        AddFading(liana->Strip());
    }
}

void Chapter5::CreateForegrounds() {
    // Without a menu, leafLayer_ stays null and RefreshDepth skips the leaves.
    if (Menu() == nullptr) {
        return;
    }
    const Vector2 root = Content::VelvaneConfig::RootSize();
    leafFrame_ = Node::Create<Node>();
    leafLayer_ = Node::Create<Node>();
    leafFrame_->SetVisible(false);
    // The frame sits at the root's centre and the layer is shifted back by half, so leaves are
    // placed in root coordinates while the frame scales about the centre.
    leafFrame_->SetPosition(root / 2.0f);
    leafLayer_->SetPosition(root / -2.0f);
    leafFrame_->AddChild(leafLayer_, 0);
    for (const Leaf& leaf : kLeaves) {
        auto sprite = Node::Create<Sprite>(leaf.Art);
        // For the first leaf, (-400, -27) measured from right and top gives (width - 400, height -
        // 27); an entry with both flags false keeps its values unchanged.
        sprite->SetPosition({leaf.FromRight ? root.X + leaf.Position.X : leaf.Position.X,
                             leaf.FromTop ? root.Y + leaf.Position.Y : leaf.Position.Y});
        // A negative x scale mirrors the left-side leaves.
        sprite->SetScaleVec(leaf.Scale);
        sprite->SetRotation(Radians(leaf.Degrees));
        leafLayer_->AddChild(sprite, 0);
        if (leaf.Sway != 0) {
            // Sways from -Sway to Sway at a speed in [0.005, 0.01).
            drivers_.push_back(std::make_unique<Content::Effects::CosRotationChanger>(
                sprite, -leaf.Sway, leaf.Sway, (Uniform() + 1) / 200));
        }
    }
    // The frame is added to the menu, so disposing the planet does not remove it by itself.
    Menu()->FrontLayer()->AddChild(leafFrame_, 0);
}

void Chapter5::DisposeCore(bool disposing) {
    // It is taken out only on an explicit dispose.
    if (disposing && leafFrame_ != nullptr) {
        leafFrame_->RemoveFromParent();
    }
    ChapterItem::DisposeCore(disposing);
}

void Chapter5::RefreshDepth() {
    ChapterItem::RefreshDepth();
    if (leafLayer_ == nullptr) {
        return;
    }
    // With d = Depth() - LeavesDepth, opacity is 5d, and 0 at or below LeavesDepth: a d of 0.1
    // gives 0.5, and a d of 0.2 gives 1.
    leafLayer_->SetOpacityFloat(std::max((Depth() - LeavesDepth) * 5, 0.0f));
    // Truncation hides the frame while opacity is under 1/255.
    const bool visible = static_cast<int>(255 * leafLayer_->OpacityFloat()) > 0;
    leafFrame_->SetVisible(visible);
    if (visible) {
        // Scale is 10 - 45d: 10 at a d of 0 and 1 at a d of 0.2, so the leaves shrink onto the
        // screen as they fade in.
        leafFrame_->SetScale(10 - (Depth() - LeavesDepth) * 5 * 9);
    }
}

void Chapter5::Update(float dt) {
    ChapterItem::Update(dt);
    for (const auto& driver : drivers_) {
        driver->Update(dt);
    }
    // A constant turn, with degrees per second converted to radians and scaled by dt.
    ocean_->SetRotation(ocean_->Rotation() + Radians(OceanDegreesPerSecond) * dt);
    Background()->SetRotation(Background()->Rotation() + Radians(BackgroundDegreesPerSecond) * dt);
}

}  // namespace Velvane::Screens
