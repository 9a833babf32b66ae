/*
 * Initialize builds the holder, lets the virtual CreateSprites make the art, adds the blur and
 * then the click listener. SetDepth and SetOpacityFloat both end in RefreshDepth, which derives
 * the opacity of the fading nodes, blur and background from depth and the planet's own opacity,
 * then pushes the depth to the depth-dependent items. Update drives the updating list with a time
 * step scaled by nearness to the front. Disposing unregisters the click listener before the base
 * node is disposed.
 */
#include "screens/menu/ChapterItem.h"

#include <algorithm>

#include "controls/RadiusClickListener.h"
#include "engine/visual/Sprite.h"
#include "screens/menu/IDepthDependent.h"

namespace Velvane::Screens {

namespace {

using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

// Depths over which the detailed planet and the silhouette fade (see RefreshDepth).
constexpr float kDetailStart = 0.7f;
constexpr float kDetailSpan = 0.3f;
constexpr float kSilhouetteSpan = 0.2f;

// Truncates the 0..255 channel to a whole number before dividing, so 127.9 gives 127/255.
float ToOpacity(float channel) {
    return static_cast<float>(static_cast<int>(channel)) / 255.0f;
}

}  // namespace

ChapterItem::ChapterItem(int chapter, MainMenu* menu) : menu_(menu), chapter_(chapter) {}

ChapterItem::~ChapterItem() = default;

void ChapterItem::Initialize() {
    Node::Initialize();
    holder_ = Node::Create<Node>();
    AddChild(holder_, 0);
    CreateSprites();
    // The blur is added only if CreateSprites set one, and only after the sprites that
    // CreateSprites added.
    if (blur_ != nullptr) {
        AddChild(blur_, 0);
    }
    CreateClickListener();
}

void ChapterItem::DisposeCore(bool disposing) {
    if (disposing) {
        RemoveListeners();
    }
    Node::DisposeCore(disposing);
}

void ChapterItem::CreateSprites() {
    auto background = Node::Create<Sprite>("planets/McPlanet1Background");
    AddChild(background, 0);
    SetBackground(background);
    SetBlur(Node::Create<Sprite>("planets/McChapter1Blur"));
}

void ChapterItem::SetBackground(std::shared_ptr<Sprite> background) {
    background_ = std::move(background);
}

void ChapterItem::SetBlur(std::shared_ptr<Sprite> blur) {
    blur_ = std::move(blur);
}

void ChapterItem::CreateClickListener() {
    clickListener_ = std::make_unique<Controls::RadiusClickListener>(*this, ClickRadius, 0);
    clickListener_->SetTolerance(ClickTolerance);
    clickListener_->SetCheckDistance(true);
    clickListener_->Click().AddListener(Pelmora2D::Action::Bind<&ChapterItem::OnClick>(this));
}

void ChapterItem::RemoveListeners() {
    if (clickListener_ == nullptr) {
        return;
    }
    clickListener_->SetEnabled(false);
    // Removal passes the same bound member as CreateClickListener registered, so both calls name
    // one listener.
    clickListener_->Click().RemoveListener(Pelmora2D::Action::Bind<&ChapterItem::OnClick>(this));
    clickListener_->Remove();
}

void ChapterItem::OnClick() {
    // Only a planet almost exactly in front sends its chapter; a click on a planet still turning
    // toward the front is ignored.
    if (depth_ > SelectDepth) {
        select_.SendObject(chapter_);
    }
}

void ChapterItem::AddUpdating(std::shared_ptr<Pelmora2D::IUpdatable> updatable) {
    updating_.push_back(std::move(updatable));
}

void ChapterItem::AddUpdatingNode(const Pelmora2D::Visual::NodePtr& node) {
    // The node's own scene-graph updating is switched off, so only this planet's Update advances
    // it.
    node->SetUpdating(false);
    updating_.push_back(node);
}

void ChapterItem::SetDepth(float value) {
    // An equal value skips the refresh.
    if (value != depth_) {
        depth_ = value;
        RefreshDepth();
    }
}

void ChapterItem::SetOpacityFloat(float value) {
    Node::SetOpacityFloat(std::clamp(value, 0.0f, 1.0f));
    RefreshDepth();
}

void ChapterItem::RefreshDepth() {
    const float d = depth_;
    // p is the planet's opacity on a 0..255 scale, truncated. An opacity of 0.001 gives p = 0,
    // which hides every faded part.
    const auto p = static_cast<float>(static_cast<int>(255 * OpacityFloat()));
    if (blur_ != nullptr) {
        // Packed 0: the node's alpha is always opaque, so this is plain black.
        blur_->SetColor(Pelmora2D::Graphics::Color::FromPacked(0));
    }
    // With p = 255, depth 0.8 gives g = 0.1 * 255 / 0.3 = 85 and depth 1 gives 255. Any depth at
    // or below 0.7 gives 0.
    const float g = std::clamp((d - kDetailStart) * p / kDetailSpan, 0.0f, 255.0f);
    for (const Pelmora2D::Visual::NodePtr& node : fading_) {
        node->SetOpacityFloat(ToOpacity(g));
        node->SetVisible(g > 0);
    }
    // With p = 255, depth 0.8 or less gives b = 255, depth 0.9 gives 127.5 and depth 1 gives 0.
    const float b = std::clamp((1 - d) / kSilhouetteSpan * p, 0.0f, 255.0f);
    if (blur_ != nullptr) {
        blur_->SetOpacityFloat(ToOpacity(b));
        blur_->SetVisible(b > 0);
    }
    if (background_ != nullptr) {
        // Tripling g makes the background fully opaque once g reaches 85, which is depth 0.8 at
        // full opacity.
        background_->SetOpacityFloat(ToOpacity(std::clamp(3 * g, 0.0f, 255.0f)));
    }
    // The holder and everything in it are hidden while g is 0.
    holder_->SetVisible(g > 0);
    for (const std::shared_ptr<IDepthDependent>& item : depthList_) {
        item->SetDepth(d);
    }
}

void ChapterItem::Update(float dt) {
    if (depth_ <= UpdateDepth) {
        return;
    }
    // At depth 1 the step is (0.25 * 4) * dt = dt. At depth 0.875 it is half of dt.
    const float t = std::max((depth_ - UpdateDepth) * 4 * dt, 0.0f);
    for (std::size_t i = 0; i < updating_.size(); ++i) {
        updating_[i]->Update(t);
    }
}

}  // namespace Velvane::Screens
