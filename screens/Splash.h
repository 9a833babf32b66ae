#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/ITouchListener.h"
#include "engine/util/EventSender.h"
#include "engine/util/Vector.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {
class LayerColor;
class Sprite;
}  // namespace Pelmora2D::Visual

namespace Velvane::Content::Effects {
class FakeHeroBlack;
}

namespace Velvane::Screens {

// The first screen of a run. Behind a black screen with the maker's logo it runs the start-up
// actions (the preloading of songs and effects), plays a short scene where a miniature hero rolls
// up to the logo and leaves together with it, and ends on a notice that recommends
// headphones; then it raises ExitEvent, once. A touch or the back key skips straight to the notice.
//
// Every step is a delay on the splash's own tweener, counted from construction, so the timeline
// runs only while the splash is on stage and updated. Made with Node::Create<Splash>(actions) while
// an engine game runs (it loads art and registers with the game's input controllers).
class Splash : public Pelmora2D::Visual::Node, public Pelmora2D::Input::ITouchListener {
public:
    using StartupAction = std::function<void()>;

    // Seconds from construction.
    static constexpr float BeginDelay = 0.1f;
    static constexpr float StartAnimationDelay = 0.01f;
    static constexpr float SoundDelay = 0.9f;
    static constexpr float MoveInDelay = 1.5f;
    static constexpr float MoveOutDelay = 1.2f;
    static constexpr float EndDelay = 1.5f;
    // Seconds of the hero's moves, the fade to black and the notice.
    static constexpr float MoveSeconds = 1.0f;
    static constexpr float HideSeconds = 0.3f;
    static constexpr float NoticeFadeSeconds = 0.5f;
    static constexpr float NoticeSeconds = 2.0f;
    static constexpr float HeroScale = 0.7f;
    static constexpr float NoticeFontSize = 22;
    static constexpr Pelmora2D::Vector2 NoticeLabelOffset{-100, -160};
    // The layer of the fade to black and of the notice, above the scene.
    static constexpr int CoverLayer = 10;
    // The logo, the notice's text and the eye clip loaded ahead of the hero.
    static constexpr std::string_view HeadphonesKey = "USE_HEADPHONES";
    static constexpr std::string_view EyeOpenClip = "fakeHero/McFakeHeroEyeOpen";

    explicit Splash(std::vector<StartupAction> actions);
    ~Splash() override;

    // Raised once, when the notice has been shown; never after disposal.
    Pelmora2D::Events::EventSender<>& ExitEvent() noexcept { return exitEvent_; }

    // A touch skips; none is taken.
    bool TouchBegin(Pelmora2D::Input::Touch& touch) override;
    bool TouchMove(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;
    // The back key skips.
    void OnBackClick();

    bool Ended() const noexcept { return ended_; }
    // Where the hero rests by the logo, and the logo's place: design units of the design screen.
    Pelmora2D::Vector2 HeroPosition() const noexcept { return heroPosition_; }
    Pelmora2D::Vector2 LogoPosition() const noexcept { return logoPosition_; }

    // The scene's parts, none before they are made.
    const std::shared_ptr<Pelmora2D::Visual::LayerColor>& Background() const noexcept { return background_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Logo() const noexcept { return logo_; }
    const std::shared_ptr<Content::Effects::FakeHeroBlack>& Hero() const noexcept { return hero_; }
    const Pelmora2D::Visual::NodePtr& Notice() const noexcept { return notice_; }

protected:
    void Initialize() override;
    void DisposeCore(bool disposing) override;

private:
    void Begin();
    void SplashStarted();
    void ShowPelmora();
    void StartAnimation();
    void PlaySplashSound();
    void MovePelmora();
    void MovePelmoraOut();
    void Skip();
    void End();
    void HideAll();
    void ShowHeadphones();
    void RemoveListeners();

    Pelmora2D::Events::EventSender<> exitEvent_;
    std::shared_ptr<Pelmora2D::Visual::LayerColor> background_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> logo_;
    std::shared_ptr<Content::Effects::FakeHeroBlack> hero_;
    std::vector<StartupAction> actions_;
    bool ended_ = false;
    Pelmora2D::Vector2 heroPosition_;
    Pelmora2D::Vector2 logoPosition_;
    Pelmora2D::Visual::NodePtr notice_;
    bool listening_ = false;
    bool exited_ = false;
};

}  // namespace Velvane::Screens
