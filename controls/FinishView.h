#pragma once

#include <memory>
#include <vector>

#include "content/LevelPosition.h"
#include "controls/MovieStripesView.h"
#include "engine/graphics/Color.h"
#include "engine/util/EventSender.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Visual {
class ClickableLayer;
class MovieClip;
class Sprite;
}  // namespace Pelmora2D::Visual

namespace Velvane::Content::Effects {
class FakeHero;
}

namespace Velvane::Controls {

class Button;
class IPlayScreenControls;
class MenuPortal;
class ProgressLabel;
class VelvaneLabel;

// Completion screen owned by a play screen, created alongside it and hidden until Show. Sequence:
// cinema stripes slide in, then the panel presents the level, three energy icons (one lit per light
// collected), the counted-up energy and time bonuses with their sum, a badge if this result improves
// on the saved one, and restart / menu / next buttons (next only for skippable levels). Next to the
// panel a small hero emerges from a portal, glances at stars, total and badge in turn, then faces
// the player with a smile or a blink.
//
// Buttons fire once in total: the first click raises RestartEvent, MenuEvent or NextEvent, later
// clicks are ignored, and the play screen then exits the level.
class FinishView : public MovieStripesView {
public:
    // Design units in the item layer, whose origin is the view's centre.
    static constexpr Pelmora2D::Vector2 EnergyIconBase{100, 120};
    static constexpr float EnergyIconStep = 100;
    static constexpr float EnergyIconScale = 1.7f;
    // The opacity of an icon of a light not collected.
    static constexpr float InactiveIconOpacity = 70.0f / 255.0f;
    // The portal and the hero, from the view's centre.
    static constexpr Pelmora2D::Vector2 PortalOffset{0, 0};
    static constexpr Pelmora2D::Vector2 HeroOffset{-180, -70};
    // The whole view is drawn this much larger, centred.
    static constexpr float ViewScale = 1.1f;
    // Seconds of the entrance of buttons and icons.
    static constexpr float EntranceFadeSeconds = 0.3f;
    static constexpr float EntranceScaleSeconds = 0.6f;
    static constexpr float ButtonDelayStep = 0.1f;
    // Range of the random pause between two blinks, seconds.
    static constexpr float BlinkMinSeconds = 3;
    static constexpr float BlinkRangeSeconds = 4;
    static constexpr float BellVolume = 0.6f;
    static constexpr float LaughVolume = 0.8f;

    // The colours of the view's texts, buttons and panel in a look.
    struct Looks {
        Pelmora2D::Graphics::Color Text;
        Pelmora2D::Graphics::Color Buttons;
        Pelmora2D::Graphics::Color Panel;
        friend bool operator==(const Looks&, const Looks&) = default;
    };
    // The black look comes from the level's chapter; the violet and green looks from the play
    // screen's chapter index (5 and 6), which take precedence.
    static Looks LooksOf(int levelChapter, int screenChapter);
    // The hero of a look: green in chapter index 6, the plain one in chapter index 4, else the
    // black, white or plain one by the play screen's look.
    static std::shared_ptr<Content::Effects::FakeHero> CreateFakeHero(int chapterIndex, bool black,
                                                                      bool white);

    explicit FinishView(IPlayScreenControls& game);

    // The level's place, the lights collected, the score, the play time (seconds) and whether the
    // result beat the stored one. Everything else follows on the view's own timers, counted from
    // the end of the stripes' slide.
    void Show(Content::LevelPosition position, int stars, int score, float time, bool improved);
    bool Shown() const noexcept { return shown_; }

    // The level shown (Node::Position stays the view's place).
    Content::LevelPosition ShownPosition() const noexcept { return position_; }
    int Stars() const noexcept { return stars_; }
    int Score() const noexcept { return score_; }
    float Time() const noexcept { return time_; }
    bool Improved() const noexcept { return improved_; }

    Pelmora2D::Events::EventSender<>& RestartEvent() noexcept { return FirstEvent(); }
    Pelmora2D::Events::EventSender<>& MenuEvent() noexcept { return SecondEvent(); }
    Pelmora2D::Events::EventSender<>& NextEvent() noexcept { return next_; }

    // What the view shows; none of them exists before the stripes' slide has ended (the hero
    // exists from the start, hidden; the badge only for an improved result, from 2.6 s).
    const std::vector<std::shared_ptr<Button>>& Buttons() const noexcept { return buttons_; }
    const std::shared_ptr<Button>& NextButton() const noexcept { return nextButton_; }
    const std::shared_ptr<Pelmora2D::Visual::ClickableLayer>& ItemLayer() const noexcept {
        return itemLayer_;
    }
    const std::vector<std::shared_ptr<Pelmora2D::Visual::Sprite>>& EnergyIcons() const noexcept {
        return icons_;
    }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Panel() const noexcept { return panel_; }
    const std::shared_ptr<VelvaneLabel>& CompleteLabel() const noexcept { return completeLabel_; }
    const std::shared_ptr<VelvaneLabel>& LevelLabel() const noexcept { return levelLabel_; }
    const std::shared_ptr<ProgressLabel>& EnergyBonusLabel() const noexcept { return energyLabel_; }
    const std::shared_ptr<ProgressLabel>& TimeBonusLabel() const noexcept { return timeLabel_; }
    const std::shared_ptr<ProgressLabel>& TotalLabel() const noexcept { return totalLabel_; }
    const std::shared_ptr<Pelmora2D::Visual::MovieClip>& TotalLine() const noexcept { return totalLine_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& ImprovedBadge() const noexcept { return badge_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& HeroHighlight() const noexcept { return highlight_; }
    const std::shared_ptr<MenuPortal>& HeroPortal() const noexcept { return portal_; }
    const std::shared_ptr<Content::Effects::FakeHero>& Hero() const noexcept { return hero_; }
    Pelmora2D::Vector2 Centre() const noexcept { return centre_; }

protected:
    void Initialize() override;

private:
    // Runs step on this view after delay seconds of its own time.
    void After(float delay, void (FinishView::*step)());
    void OnShow();
    void AddButtons(const Looks& looks);
    void AddEnergyIcons();
    std::shared_ptr<ProgressLabel> AddCounter(float fontSize, const std::string& format, int target,
                                              Pelmora2D::Vector2 position);
    void ShowLevel();
    void ShowStarsBonus();
    void ShowTimeBonus();
    void ShowLine();
    void ShowTotal();
    void ShowNewHighScore();
    void ShowPortal();
    void ShowHero();
    void LookAt(Pelmora2D::Visual::Node& node);
    void LookAtStar();
    void LookAtScore();
    void LookAtImproved();
    void LookAtPlayer();
    void SmileOrBlink();
    void Smile();
    void Blink();
    void ScheduleBlink();
    static void ShowItemWithButton(Pelmora2D::Visual::Node& item);
    static void BlinkItemWithButton(Pelmora2D::Visual::Node& icon);

    bool improved_ = false;
    Pelmora2D::Events::EventSender<> next_;
    std::vector<std::shared_ptr<Button>> buttons_;
    std::shared_ptr<Pelmora2D::Visual::ClickableLayer> itemLayer_;
    std::vector<std::shared_ptr<Pelmora2D::Visual::Sprite>> icons_;
    IPlayScreenControls& game_;
    std::shared_ptr<Content::Effects::FakeHero> hero_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> highlight_;
    std::shared_ptr<VelvaneLabel> levelLabel_;
    Content::LevelPosition position_{};
    std::shared_ptr<MenuPortal> portal_;
    std::shared_ptr<Button> nextButton_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> badge_;
    std::shared_ptr<ProgressLabel> energyLabel_;
    std::shared_ptr<ProgressLabel> timeLabel_;
    std::shared_ptr<ProgressLabel> totalLabel_;
    int score_ = 0;
    int stars_ = 0;
    float time_ = 0;
    Pelmora2D::Vector2 centre_;
    Pelmora2D::Graphics::Color textColour_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> panel_;
    std::shared_ptr<VelvaneLabel> completeLabel_;
    std::shared_ptr<Pelmora2D::Visual::MovieClip> totalLine_;
    bool shown_ = false;
};

}  // namespace Velvane::Controls
