/*
 * Draws a full-screen tinted layer from sprite data. Construction takes the texture, Initialize
 * applies the starting colour at full colour amount, and going on stage fits the quad to the
 * root's screen. Each draw first reloads the data by name if its texture was disposed, then tints
 * the single quad and appends it to the shared batch.
 */
#include "engine/visual/LayerColor.h"

#include "engine/core/Pelmora2DGame.h"
#include "engine/graphics/TextureExtensions.h"
#include "engine/visual/RootNode.h"

namespace Pelmora2D::Visual {

namespace {

// Extra design units on every side of the screen.
constexpr float kMargin = 10;

std::shared_ptr<SpriteData> Required(std::shared_ptr<SpriteData> data) {
    if (!data) {
        // Every later use reads data_ without a check, so a null is refused at once.
        throw ArgumentNullException("data");
    }
    return data;
}

}  // namespace

LayerColor::LayerColor(Graphics::Color color, std::shared_ptr<SpriteData> data)
    : data_(Required(std::move(data))), initialColor_(color) {
    SetTexture(data_->Texture);
}

void LayerColor::Initialize() {
    SpriteBatchNode::Initialize();
    // The plain field, not a subclass's colour setter; the world state hands the colour on as is.
    Node::SetColor(initialColor_);
    SetColorAmount(1);
}

void LayerColor::OnAddedToStage() {
    SpriteBatchNode::OnAddedToStage();
    RefreshQuad();
}

void LayerColor::RefreshQuad() {
    quad_.RefreshColor(Color());
    if (const auto& texture = Texture()) {
        quad_.RefreshTextureRect(data_->Rect, Graphics::TextureExtensions::Size(*texture));
    }
    if (const auto* root = dynamic_cast<const RootNode*>(Root())) {
        const Vector2 screen = root->ScreenSize();
        // A screen of 800 by 600 gives corners (-10, -10) and (810, 610).
        quad_.SetPositions({-kMargin, -kMargin}, {screen.X + kMargin, screen.Y + kMargin});
    }
}

void LayerColor::ReloadData() {
    data_ = Required(Pelmora2DGame::LoadSpriteData(data_->Name));
    SetTexture(data_->Texture);
    // Off stage there is no screen size, and the next stage entry refreshes the quad anyway.
    if (Root() != nullptr) {
        RefreshQuad();
    }
}

void LayerColor::Draw(const VisualState& state) {
    if (Texture() && Texture()->IsDisposed()) {
        ReloadData();
    }
    SpriteBatchNode::Draw(state);
}

void LayerColor::DrawSprite(const VisualState& /*state*/, Graphics::Color color) {
    if (!Texture()) {
        return;
    }
    quad_.RefreshColor(color);
    quad_.Draw(*Drawer());
}

}  // namespace Pelmora2D::Visual
