#pragma once

#include <memory>
#include <vector>

#include "engine/visual/Sprite.h"
#include "engine/visual/TextureNodeData.h"

namespace Pelmora2D::Visual {

// A sprite that can show any of a list of frames of one texture: the frames of a frame clip, or
// the single picture of sprite data. Frame clips and particles build on it and choose the frame.
class MultiframeSprite : public Sprite {
public:
    using Sprite::ResetData;
    // Texture, frames, untrimmed source size (as TextureSize), anchor and texture scale of a clip.
    void ResetData(std::shared_ptr<MovieClipData> data);

    const std::vector<FrameData>& Frames() const noexcept { return frames_; }
    int TotalFrames() const noexcept { return static_cast<int>(frames_.size()); }
    // The record the frames come from: the clip data, or the sprite data of a single frame.
    const std::shared_ptr<TextureNodeData>& SourceData() const noexcept { return sourceData_; }

protected:
    // One frame: the sprite data's rectangle, with its anchor as the frame offset.
    explicit MultiframeSprite(std::shared_ptr<SpriteData> data);
    // The frames of a clip, with the clip's configuration.
    explicit MultiframeSprite(std::shared_ptr<MovieClipData> data);

    void Initialize() override;

private:
    std::vector<FrameData> frames_;
    std::shared_ptr<TextureNodeData> sourceData_;
    std::shared_ptr<MovieClipData> initialClip_;  // until Initialize
};

}  // namespace Pelmora2D::Visual
