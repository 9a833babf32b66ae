/*
 * Builds a sprite from sprite data or a bare texture and keeps one quad in step with it through
 * two dirty flags. Initialize creates the quad and applies any data passed to the constructor.
 * ResetData and SetAnchor raise the flags, RefreshTransformations re-places the corners when the
 * world state or anchor changed, and DrawSprite refreshes texture coordinates only when they are
 * dirty. Draw reloads the data by name when the texture has been disposed.
 */
#include "engine/visual/Sprite.h"

#include "engine/core/Pelmora2DGame.h"
#include "engine/util/IId.h"
#include "engine/util/Numbers.h"
#include "engine/visual/BatchSelector.h"
#include "engine/visual/Quad.h"
#include "engine/visual/RootNode.h"

namespace Pelmora2D::Visual {

namespace {

// The data is returned so that the check can run inside the member-initializer list.
std::shared_ptr<SpriteData> Required(std::shared_ptr<SpriteData> data) {
    if (!data) {
        throw ArgumentNullException("data");
    }
    return data;
}

}  // namespace

// The base is constructed first, so data is still valid when its texture is read, before it is
// moved into initialData_.
Sprite::Sprite(std::shared_ptr<SpriteData> data) : AnchorNode(Required(data)->Texture), initialData_(std::move(data)) {}

Sprite::Sprite(const std::string& name) : Sprite(Pelmora2DGame::LoadSpriteData(name)) {}

Sprite::Sprite(FromTexture texture) : AnchorNode(std::move(texture.Texture)) {}

void Sprite::Initialize() {
    AnchorNode::Initialize();
    // The quad is created here rather than in the constructor so that a subclass's CreateQuad
    // override is used.
    quad_ = CreateQuad();
    RefreshTexture();
    SetAnchor({0, 0});
    // Moving the initial data out means it is applied only once.
    if (initialData_) {
        ResetData(std::move(initialData_));
    }
}

std::unique_ptr<IQuad> Sprite::CreateQuad() { return std::make_unique<Visual::Quad>(); }

void Sprite::ResetData(const std::string& name) { ResetData(Pelmora2DGame::LoadSpriteData(name)); }

void Sprite::ResetData(std::shared_ptr<SpriteData> data) {
    // A null pointer throws before any state changes.
    Required(data);
    data_ = std::move(data);
    SetAnchor(data_->Anchor);
    SetTextureScale(data_->Scale);
    // ResetTexture resets the tile rectangle to the whole texture, so the data's rectangle must be
    // assigned after it.
    ResetTexture(data_->Texture);
    tileRect_ = data_->Rect;
    InitializeConfig(*data_);
    quadTransformDirty_ = true;
    textureRectDirty_ = true;
    MarkBoundsDirty();
}

void Sprite::ResetTexture(std::shared_ptr<Graphics::ITexture> texture) {
    SetTexture(std::move(texture));
    RefreshTexture();
    quadTransformDirty_ = true;
}

void Sprite::RefreshTexture() {
    const auto& texture = Texture();
    tileRect_ = texture ? Rectangle{0, 0, texture->Width(), texture->Height()} : Rectangle{};
    textureRectDirty_ = true;
    MarkBoundsDirty();
}

void Sprite::InitializeConfig(const ConfigData& data) {
    SetMainConfig(data.Config);
    std::string text;
    if (Config() != nullptr && Config()->TryGetValue("clickable", &text)) {
        const bool clickable = Numbers::ParseBoolean(text);
        // Clickable is written only when it would change.
        if (clickable != Clickable()) {
            SetClickable(clickable);
        }
    }
}

void Sprite::ReloadData() {
    std::string name;
    if (data_) {
        name = data_->Name;
    } else if (const auto* identified = dynamic_cast<const IId*>(this)) {
        name = identified->Id();
    }
    if (!name.empty()) {
        ResetData(name);
    }
}

Vector2 Sprite::TextureSize() const {
    return {static_cast<float>(tileRect_.Width), static_cast<float>(tileRect_.Height)};
}

void Sprite::SetAnchor(Vector2 value) {
    anchor_ = value;
    quadTransformDirty_ = true;
    MarkBoundsDirty();
}

void Sprite::RefreshTransformations(const VisualState& parentState) {
    AnchorNode::RefreshTransformations(parentState);
    // A changed world matrix or a dirty anchor, texture or data triggers a corner rebuild;
    // otherwise the quad keeps last frame's positions.
    if (GetVisualState()->Changed || quadTransformDirty_) {
        RefreshQuad();
        quadTransformDirty_ = false;
    }
}

void Sprite::RefreshQuad() {
    const Vector2 signs = RootNode::AxisSignsOf(*this);
    const Rectangle tile = GetTileRectangle();
    // Axis signs mirror the anchor offset and size. For example, a y-up root (1, -1) turns an
    // anchor offset of (8, 8) into (8, -8).
    const Vector2 anchorOffset = GetCurrentAnchor() * signs;
    const Vector2 size =
        Vector2(static_cast<float>(tile.Width), static_cast<float>(tile.Height)) * TextureScale() * signs;
    quad_->RefreshTransformation(GetVisualState()->Matrix, anchorOffset, size);
}

void Sprite::Draw(const VisualState& state) {
    // The data is reloaded before the base draws, so the run opens with a live texture.
    if (Texture() && Texture()->IsDisposed()) {
        ReloadData();
    }
    AnchorNode::Draw(state);
}

void Sprite::DrawSprite(const VisualState& /*state*/, Graphics::Color color) {
    const auto& texture = Texture();
    if (!texture) {
        // With no texture, no quad is appended.
        return;
    }
    // Colour is set every frame, but texture coordinates only when the tile rectangle changed.
    quad_->RefreshColor(color);
    if (textureRectDirty_) {
        quad_->RefreshTextureRect(GetTileRectangle(), {static_cast<float>(texture->Width()),
                                                        static_cast<float>(texture->Height())});
        textureRectDirty_ = false;
    }
    quad_->Draw(*Drawer());
}

}  // namespace Pelmora2D::Visual
