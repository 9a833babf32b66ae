#pragma once

#include <memory>

#include "engine/input/ITouchListener.h"
#include "engine/util/Vector.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {
class LayerColor;
}

namespace Velvane::Controls {

// The end credits over the final scene: the screen dims, and a title ("YOU_DID_IT" when the rose
// was saved, else "YOU_TRIED_HARD"), the credit lines and a closing line climb slowly up the
// screen. A finger or the mouse drags the text up and down one to one and flings it on release;
// past either end it springs back. Five seconds after the end has been reached the text fades
// away (the dim stays); a new touch brings it back.
//
// It starts when made and never removes itself: Ended() turns true when the text starts fading out,
// five seconds after the end was reached (a touch brings the text back, and Ended() with it turns
// false until the next fade). The ending owns and disposes it.
//
// Listens to touches at priority 0 from its construction to its disposal. The ending adds it to
// the scene (layer 15) right after making it: the touch handling needs it on stage.
class Outro : public Pelmora2D::Visual::Node, public Pelmora2D::Input::ITouchListener {
public:
    // The scroll position (the text node's height, design units) where the text starts and the
    // one where it stops climbing.
    static constexpr float StartPosition = -150;
    static constexpr float EndPosition = 760;
    // Role labels end this far left of the centre line, names begin this far right of it.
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
