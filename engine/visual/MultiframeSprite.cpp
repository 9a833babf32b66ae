/*
 * Builds the frame list of a sprite. A clip constructor keeps the clip until Initialize, which
 * then loads its texture, frames, source size, anchor and scale and applies its configuration.
 * Sprite data becomes a single frame with the sprite's anchor as its offset and its rectangle size
 * as the texture size.
 */
#include "engine/visual/MultiframeSprite.h"

namespace Pelmora2D::Visual {

namespace {

std::shared_ptr<MovieClipData> RequiredClip(std::shared_ptr<MovieClipData> data) {
    if (!data) {
        throw ArgumentNullException("data");
    }
    return data;
}

}  // namespace

MultiframeSprite::MultiframeSprite(std::shared_ptr<SpriteData> data) : Sprite(std::move(data)) {}

MultiframeSprite::MultiframeSprite(std::shared_ptr<MovieClipData> data)
    : Sprite(FromTexture{RequiredClip(data)->Texture}), initialClip_(std::move(data)) {}

void MultiframeSprite::Initialize() {
    Sprite::Initialize();
    if (initialClip_) {
        // Moved out, so the member no longer holds the clip after set-up.
        std::shared_ptr<MovieClipData> clip = std::move(initialClip_);
        ResetData(clip);
        InitializeConfig(*clip);
        return;
    }
    const std::shared_ptr<SpriteData>& data = Data();
    frames_ = {FrameData{data->Anchor, data->Rect}};
    // The qualified call sets the base's size without dispatching to an override.
    AnchorNode::SetTextureSize({static_cast<float>(data->Rect.Width), static_cast<float>(data->Rect.Height)});
    SetAnchor(data->Anchor);
    SetTextureScale(data->Scale);
    sourceData_ = data;
}

void MultiframeSprite::ResetData(std::shared_ptr<MovieClipData> data) {
    // Checked before data is dereferenced; the returned copy is discarded.
    RequiredClip(data);
    ResetTexture(data->Texture);
    frames_ = data->Frames;
    SetTextureSize(data->SourceSize);
    SetAnchor(data->Anchor);
    SetTextureScale(data->Scale);
    sourceData_ = std::move(data);
}

}  // namespace Pelmora2D::Visual
