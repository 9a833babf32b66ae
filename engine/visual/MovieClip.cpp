/*
 * Drives a frame clip. Initialize creates the AnimationPlayer once the base has loaded the clip.
 * Update advances the player and marks the quad transform and texture rectangle dirty only when
 * the truncated play head enters another frame. The tile rectangle and anchor are read from the
 * frame at the play head. Draw first reloads the clip data by name when its texture was disposed,
 * and the player's end is passed on through the clip's own end event.
 */
#include "engine/visual/MovieClip.h"

#include "engine/core/Pelmora2DGame.h"
#include "engine/util/Numbers.h"
#include "engine/visual/animation/AnimationUtil.h"

namespace Pelmora2D::Visual {

MovieClip::MovieClip(std::shared_ptr<MovieClipData> data) : MultiframeSprite(std::move(data)) {}

MovieClip::~MovieClip() = default;

void MovieClip::Initialize() {
    MultiframeSprite::Initialize();
    // The base Initialize has already passed the constructor's clip to ResetData, so SourceData is
    // that MovieClipData here.
    const auto& clip = static_cast<const MovieClipData&>(*SourceData());
    SetTextureSize(clip.SourceSize);
    // Made once the frames and the configuration ("syncToParent") are in place.
    player_ = std::make_unique<Animation::AnimationPlayer>(*this);
    player_->EndEvent().AddListener(Action::Bind<&MovieClip::OnEnd>(this));
}

void MovieClip::ResetData(const std::string& name) {
    std::shared_ptr<MovieClipData> data = Pelmora2DGame::LoadMovieClipData(name);
    MultiframeSprite::ResetData(data);
    InitializeConfig(*data);
    // New frames change both the rectangle and the anchor, so both are marked for the next pass.
    MarkQuadTransformDirty();
    MarkTextureRectDirty();
}

void MovieClip::GotoAndPlay(float frame) {
    player_->SetStoped(false);
    player_->SetCurrentFrame(frame);
}

void MovieClip::GotoAndStop(float frame) {
    player_->SetStoped(true);
    player_->SetCurrentFrame(frame);
}

void MovieClip::Restart() {
    player_->Reset();
    // -1 matches no frame index, so the next Update marks again; the marks below cover a draw
    // before that update.
    lastFrame_ = -1;
    MarkQuadTransformDirty();
    MarkTextureRectDirty();
}

void MovieClip::Update(float dt) {
    MultiframeSprite::Update(dt);
    player_->Update(dt);
    // Truncation makes play heads 3.2 and 3.9 the same frame 3, so they cause no new marks.
    const int frame = Numbers::TruncateToInt(player_->CurrentFrame());
    if (frame != lastFrame_) {
        lastFrame_ = frame;
        MarkQuadTransformDirty();
        MarkTextureRectDirty();
    }
}

void MovieClip::SetInstanceConfig(std::shared_ptr<const StringDictionary> config) {
    MultiframeSprite::SetInstanceConfig(std::move(config));
    Animation::AnimationUtil::ApplyAnimationConfig(*this);
}

void MovieClip::Draw(const VisualState& state) {
    const auto& source = SourceData();
    if (Texture() && Texture()->IsDisposed() && source && !source->Name.empty()) {
        ResetData(source->Name);
    }
    MultiframeSprite::Draw(state);
}

const FrameData& MovieClip::CurrentFrameData() const {
    // Until Initialize creates the player, frame 0 is used.
    const int index = player_ ? Numbers::TruncateToInt(player_->CurrentFrame()) : 0;
    // With 5 frames, a play head of 5.2 truncates to 5 and throws.
    if (index < 0 || index >= TotalFrames()) {
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    return Frames()[static_cast<std::size_t>(index)];
}

Rectangle MovieClip::GetTileRectangle() const { return CurrentFrameData().Rect; }

Vector2 MovieClip::GetCurrentAnchor() const {
    // Anchor (0.5, 0.5) plus offset (0.1, 0) gives (0.6, 0.5), times size (100, 80) gives (60,
    // 40), then TextureScale applies.
    return (Anchor() + CurrentFrameData().Offset) * TextureSize() * TextureScale();
}

void MovieClip::OnEnd() {
    endEvent_.EventSender<void>::SendEvent();
    endEvent_.SendObject(this);
}

}  // namespace Pelmora2D::Visual
