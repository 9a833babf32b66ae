#pragma once

#include <memory>
#include <string>

#include "engine/visual/MultiframeSprite.h"
#include "engine/visual/animation/AnimationPlayer.h"
#include "engine/visual/animation/IAnimatedNode.h"

namespace Pelmora2D::Visual {

// A frame-by-frame clip: each frame is a rectangle of one atlas texture ("Name/NNNN" frames),
// possibly trimmed, placed within the untrimmed source size so that the picture stays still while
// the frames change. Its AnimationPlayer moves the play head each update; when the whole frame
// changes, the quad takes the new rectangle and anchor in the next passes. Plays from creation on.
//
// Configuration: "speed" (float) when the clip gets its instance settings; "syncToParent" and
// "clickable" from the clip data's settings.
class MovieClip : public MultiframeSprite, public IAnimatedNode {
public:
    explicit MovieClip(std::shared_ptr<MovieClipData> data);
    ~MovieClip() override;

    Animation::AnimationPlayer& Player() noexcept { return *player_; }
    const Animation::AnimationPlayer& Player() const noexcept { return *player_; }

    using MultiframeSprite::ResetData;
    // Takes the movie-clip data of name from the game's graphics loader.
    void ResetData(const std::string& name) override;

    // ---- IAnimatedNode ----
    bool Rewind() const override { return player_->Rewind(); }
    void SetRewind(bool value) override { player_->SetRewind(value); }
    bool Repeat() const override { return player_->Repeat(); }
    void SetRepeat(bool value) override { player_->SetRepeat(value); }
    float Speed() const override { return player_->Speed(); }
    void SetSpeed(float value) override { player_->SetSpeed(value); }
    bool Stoped() const override { return player_->Stoped(); }
    void SetStoped(bool value) override { player_->SetStoped(value); }
    float MaxFrame() const override { return player_->MaxFrame(); }
    int TotalFrames() const override { return MultiframeSprite::TotalFrames(); }
    float CurrentFrame() const override { return player_->CurrentFrame(); }
    Events::EventSender<IAnimatedNode*>& EndEvent() override { return endEvent_; }
    void GotoAndPlay(float frame) override;
    void GotoAndStop(float frame) override;
    // Plays again as a new clip of the same data would (its player reset), the picture of the first
    // frame taken at the next pass even without an update in between.
    void Restart();

    void Update(float dt) override;
    void SetInstanceConfig(std::shared_ptr<const StringDictionary> config) override;
    // A texture the content manager disposed is reloaded by the clip's name first.
    void Draw(const VisualState& state) override;

    // The rectangle of the frame at the play head; an IndexOutOfRangeException beyond the frames.
    Rectangle GetTileRectangle() const override;
    // (Anchor + the frame's offset) x TextureSize x TextureScale: a trimmed frame keeps its place
    // within the untrimmed source.
    Vector2 GetCurrentAnchor() const override;
    // The untrimmed source size, texture pixels.
    Vector2 TextureSize() const override { return textureSize_; }
    void SetTextureSize(Vector2 value) override { textureSize_ = value; }

protected:
    void Initialize() override;

private:
    const FrameData& CurrentFrameData() const;
    void OnEnd();

    std::unique_ptr<Animation::AnimationPlayer> player_;
    Events::EventSender<IAnimatedNode*> endEvent_;
    int lastFrame_ = -1;
    Vector2 textureSize_;
};

}  // namespace Pelmora2D::Visual
