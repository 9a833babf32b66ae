#pragma once

#include <memory>

#include "engine/input/ITouchListener.h"
#include "engine/util/Vector.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {
class LayerColor;
}

namespace Velvane::Controls {

// Closing credits over the final scene. The screen dims while a title ("YOU_DID_IT" if the rose
// was saved, otherwise "YOU_TRIED_HARD"), the credit lines and a closing line scroll slowly upward.
// Touch or mouse drags move the text 1:1 and release flings it; overscroll at either end springs
// back. EndHoldSeconds after the bottom is reached the text fades out while the dim remains; any
// new touch restores it.
//
// Self-starting and never self-removing. Ended() becomes true as that fade begins and false again
// if a touch restores the text. Owned and disposed by the ending.
//
// Registered as a touch listener (priority 0) for its whole lifetime. The ending puts it on stage
// (layer 15) immediately after construction, which touch handling relies on.
class Outro : public Pelmora2D::Visual::Node, public Pelmora2D::Input::ITouchListener {
public:
    // The scroll position (the text node's height, design units) where the text starts and the
    // one where it stops climbing.
    static constexpr float StartPosition = -150;
    static constexpr float EndPosition = 760;
    // Distance of both credit columns from the centre: roles right-aligned to its left, names to its right.
    static constexpr float ColumnGap = 20;
    static constexpr float LineHeight = 30;
    static constexpr float DimOpacity = 150.0f / 255.0f;
    static constexpr float FadeSeconds = 2;
    // Seconds at the end before the text fades out.
    static constexpr float EndHoldSeconds = 5;
    // Fling velocities are kept within this, design units per thirtieth of a second.
    static constexpr float MaxVelocity = 100;
    static constexpr float FontSize = 16;
    static constexpr float TitleFontSize = 22;

    // The climb, design units per second: twice as fast for the East Asian languages, whose
    // texts are read faster.
    static float ScrollSpeed();

    // completed: the rose was saved (the progress store's RoseSaved).
    explicit Outro(bool completed);
    ~Outro() override;

    // Adds a line: the role (a message key) right-aligned left of the centre line, the name left-
    // aligned right of it; either may be empty. Then moves to the next line.
    void AddCreditsRight(std::string_view role, std::string_view name);
    void NextLine() { nextLine_.Y -= LineHeight; }

    bool TextVisible() const noexcept { return textVisible_; }
    // The credits have been read to their end and their text is fading out or gone.
    bool Ended() const noexcept { return !textVisible_; }
    // A change fades the text in or out over FadeSeconds.
    void SetTextVisible(bool value);

    // Auto-scroll, fling and springs, then the text node placed at the scroll position.
    void Update(float dt) override;

    bool TouchBegin(Pelmora2D::Input::Touch& touch) override;
    bool TouchMove(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;
    // The held touch's move: the text follows it; its last step becomes the fling velocity.
    void RefreshTouchPosition(Pelmora2D::Input::Touch& touch);

    // The text's height (the scroll position) and its position.
    float ScrollPosition() const noexcept { return textPosition_.Y; }
    Pelmora2D::Vector2 TextPosition() const noexcept { return textPosition_; }
    float Velocity() const noexcept { return velocity_; }
    float TimePastEnd() const noexcept { return timePastEnd_; }
    Pelmora2D::Vector2 NextLinePosition() const noexcept { return nextLine_; }
    bool HoldsTouch() const noexcept { return heldTouch_ != nullptr; }
    const std::shared_ptr<Pelmora2D::Visual::LayerColor>& DimLayer() const noexcept { return dim_; }
    const std::shared_ptr<Pelmora2D::Visual::Node>& Text() const noexcept { return text_; }

protected:
    void Initialize() override;
    void DisposeCore(bool disposing) override;

private:
    // A touch's position in the coordinates the credits are placed in.
    Pelmora2D::Vector2 TouchPoint(const Pelmora2D::Input::Touch& touch);
    void Unregister();

    std::shared_ptr<Pelmora2D::Visual::LayerColor> dim_;
    // Touches come from the engine's pool; this one is dropped at its end.
    Pelmora2D::Input::Touch* heldTouch_ = nullptr;
    std::shared_ptr<Pelmora2D::Visual::Node> text_;
    float timePastEnd_ = 0;
    float velocity_ = 0;
    bool textVisible_ = false;
    bool completed_;
    bool registered_ = false;
    Pelmora2D::Vector2 nextLine_;
    Pelmora2D::Vector2 textPosition_;
    Pelmora2D::Vector2 lastTouch_;
};

}  // namespace Velvane::Controls
