/*
 * Supplies the round block's view by chapter look, its round frame and its circular drag limit.
 * CreateBoundsClip sizes the frame from scaleX and derives radius_ from it; ConstrainOffset then
 * clamps drag offsets to radius_. Touch and watch positions are the body position shifted by a
 * fixed design-unit offset converted to metres.
 */
#include "gameplay/objects/RoundDragBodyClip.h"

#include "content/effects/IPlayScreen.h"
#include "engine/visual/Sprite.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Content::Effects::IPlayScreen;
using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;

Vector2 RoundDragBodyClip::TouchOffset() noexcept {
    return Box2DConfig::ToMetres(TouchOffsetDesignUnits);
}

Vector2 RoundDragBodyClip::PositionVec() const {
    return Body().Position() + TouchOffset();
}

std::optional<std::string> RoundDragBodyClip::ReplaceClipName() const {
    const VelvaneGame& game = Game();
    const int chapter = game.ChapterIndex();
    // The chapter checks come before the black and white looks, so the valentine and fourth-look
    // chapters keep their own views whatever the look. A black game gets no name and keeps its
    // clip.
    if (chapter == IPlayScreen::ValentineChapterIndex) {
        return "McRoundDragView_7";
    }
    if (chapter == IPlayScreen::FourthLookChapterIndex) {
        return "McRoundDragView_5";
    }
    if (game.IsBlack()) {
        return std::nullopt;
    }
    if (game.IsWhite()) {
        return "McRoundDragViewWhite";
    }
    // Levels place round blocks only in the looks above; elsewhere the fourth look's view stands in.
    return "McRoundDragView_5";
}

void RoundDragBodyClip::CreateBoundsClip(float scaleX) {
    const bool valentine = Game().ChapterIndex() == IPlayScreen::ValentineChapterIndex;
    auto frame = Node::Create<Pelmora2D::Visual::Sprite>(
        std::string(valentine ? "newFriend/McRoundDragFrameView_7" : "common/McRoundDragFrameView"));
    frame->SetScaleVec({scaleX, scaleX});
    // Without a clip, the frame is placed at the body's position converted to design units.
    frame->SetPosition(Clip() ? Clip()->Position() : Box2DConfig::ToDesignUnits(Body().Position()));
    Game().LevelLayer()->AddChild(frame, FrameLayer);
    SetBoundsClip(frame);
    // 200 pixels per unit of scale is the frame's diameter, so scaleX 1 gives a 100-pixel radius,
    // converted to metres.
    radius_ = Box2DConfig::ToMetres(FrameDiameterPerScale * scaleX) * 0.5f;
}

Vector2 RoundDragBodyClip::ConstrainOffset(Vector2 offset) const {
    const float length = offset.Length();
    // A longer offset is scaled onto the circle with its direction kept, for example (3, 4) with
    // radius 2 becomes (1.2, 1.6). Before CreateBoundsClip, radius_ is 0, so any non-zero offset
    // becomes zero; a zero offset is returned as is and never divided.
    return length > radius_ ? offset * (radius_ / length) : offset;
}

}  // namespace Velvane::Gameplay
