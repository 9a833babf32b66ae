#pragma once

#include <memory>
#include <string>

#include "engine/util/Rectangle.h"
#include "engine/visual/AnchorNode.h"
#include "engine/visual/IQuad.h"
#include "engine/visual/TextureNodeData.h"

namespace Pelmora2D::Visual {

// An atlas picture (its sprite data's rectangle of the texture) drawn as one quad: the anchor
// places it, the world colour and opacity tint it, and it joins the shared sprite batch.
//
// The four corners are recomputed only when the world matrix, the anchor or the size changed, the
// texture coordinates only when the tile rectangle changed; each frame the sprite only sets the
// colour and appends its quad.
class Sprite : public AnchorNode {
public:
    // From loaded sprite data (not null).
    explicit Sprite(std::shared_ptr<SpriteData> data);
    // From the sprite data of "folder/item", through the game's graphics loader.
    explicit Sprite(const std::string& name);

    IQuad& Quad() const noexcept { return *quad_; }
    const std::shared_ptr<SpriteData>& Data() const noexcept { return data_; }
    // The sprite's pixels in its texture.
    const Rectangle& TileRect() const noexcept { return tileRect_; }

    // Takes the sprite data of name from the game's graphics loader.
    virtual void ResetData(const std::string& name);
    // Data, anchor, texture scale, texture, tile rectangle and configuration from data (not null).
    void ResetData(std::shared_ptr<SpriteData> data);
    void ResetTexture(std::shared_ptr<Graphics::ITexture> texture);
    // Loads the data again by its name (after the content manager disposed the texture). Without
    // data the name is the sprite's own identifier when it has one (IId); without a name nothing
    // happens.
    void ReloadData();

    Vector2 TextureSize() const override;
    Vector2 Anchor() const override { return anchor_; }
    void SetAnchor(Vector2 value) override;

    void RefreshTransformations(const VisualState& parentState) override;
    // A disposed texture is reloaded by name first.
    void Draw(const VisualState& state) override;
    void DrawSprite(const VisualState& state, Graphics::Color color) override;

    virtual Rectangle GetTileRectangle() const { return tileRect_; }
    // Anchor x Size: where the anchor lies in the picture, node units.
    virtual Vector2 GetCurrentAnchor() const { return Anchor() * Size(); }

protected:
    // Frame clips: the texture alone, no sprite data; the subclass brings its frames.
    struct FromTexture {
        std::shared_ptr<Graphics::ITexture> Texture;
    };
    explicit Sprite(FromTexture texture);

    // Makes the quad, takes the texture's whole area, anchor (0, 0), then the sprite data if any.
    // Runs after the constructors of subclasses: a subclass that adjusts what the data set does so
    // in its own Initialize, after this one.
    void Initialize() override;
    virtual std::unique_ptr<IQuad> CreateQuad();

    // The tile rectangle becomes the texture's whole area.
    void RefreshTexture();
    // The data's configuration becomes the node's; its "clickable" value (a boolean text, any
    // other text a FormatException) sets Clickable.
    void InitializeConfig(const ConfigData& data);
    // Places the quad's corners from the world matrix, the current anchor and the tile size, both
    // signed by the tree's axes (a y-up root mirrors them in y).
    void RefreshQuad();

    void SetTileRect(const Rectangle& rect) noexcept { tileRect_ = rect; }
    void MarkQuadTransformDirty() noexcept { quadTransformDirty_ = true; }
    void MarkTextureRectDirty() noexcept { textureRectDirty_ = true; }
    bool QuadTransformDirty() const noexcept { return quadTransformDirty_; }
    bool TextureRectDirty() const noexcept { return textureRectDirty_; }

private:
    std::unique_ptr<IQuad> quad_;
    std::shared_ptr<SpriteData> data_;
    std::shared_ptr<SpriteData> initialData_;  // until Initialize
    bool quadTransformDirty_ = true;
    bool textureRectDirty_ = true;
    Rectangle tileRect_;
};

}  // namespace Pelmora2D::Visual
