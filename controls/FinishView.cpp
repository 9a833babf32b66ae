/*
 * Builds and runs the level-complete screen. Initialize creates the hero, hidden. Show stores the
 * result, and once the stripes have slid in, OnShow builds the panel, the item layer, the buttons,
 * the icons and the first labels. After that each step schedules the next through After on the
 * view's own timers, so the bonuses, total, badge, portal, hero and its glances follow in a fixed
 * timed chain. LooksOf chooses the colours from the level's chapter and the screen's chapter
 * index.
 */
#include "controls/FinishView.h"

#include "content/config/VelvaneConfig.h"
#include "content/effects/FakeHero.h"
#include "content/effects/FakeHeroBlack.h"
#include "content/effects/RandomDraw.h"
#include "content/tables/Messages.h"
#include "content/tables/VelvaneConstants.h"
#include "controls/Button.h"
#include "controls/FakeHeroGreen.h"
#include "controls/FakeHeroWhite.h"
#include "controls/IPlayScreenControls.h"
#include "controls/MenuPortal.h"
#include "controls/ProgressLabel.h"
#include "controls/VelvaneLabel.h"
#include "controls/VelvaneLabelUtil.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/easing/Curves.h"
#include "engine/effects/tweening/Tween.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/CompositeFormat.h"
#include "engine/visual/ClickableLayer.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/NodeValues.h"
#include "engine/visual/Sprite.h"
#include "progress/UserData.h"

namespace Velvane::Controls {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
namespace Easing = Pelmora2D::Effects::Easing;
using Content::VelvaneConstants;
using Content::Effects::FakeHero;
using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodeValues;
using Pelmora2D::Visual::Sprite;

namespace {

constexpr int kBlackChapter = 1;
constexpr int kFourthLookChapter = 4;
constexpr int kValentineChapter = 5;
constexpr int kLastChapter = 6;

constexpr float kPanelScale = 1.2f;
constexpr float kNextButtonScale = 1.2f;
// The next button stands out a little from the other two, outside the green look.
constexpr float kNextButtonBrightness = 1.2f;
constexpr float kHighlightScale = 10;
constexpr float kHighlightOpacity = 0.4f;
// About 0.55, so the black look's highlight is stronger than the usual 0.4.
constexpr float kBlackHighlightOpacity = 140.0f / 255.0f;
constexpr float kPortalScale = 2;
constexpr float kPortalOpenRate = 0.2f;
constexpr float kPortalCloseRate = 0.05f;
constexpr float kBadgeScale = 0.7f;
// Radians: the badge spins in from half a turn back; its text leans a little.
constexpr float kBadgeStartRotation = -2.9670596f;
// About 10.8 degrees.
constexpr float kBadgeTextRotation = 0.18849558f;
constexpr float kBellRing = 1.2f;

}  // namespace

FinishView::Looks FinishView::LooksOf(int levelChapter, int screenChapter) {
    const bool black = levelChapter == kBlackChapter;
    // Fields run Text, Buttons, Panel. In the black look, buttons are white lerped 0.9 of the way
    // to dark blue; otherwise the panel is the grey darkened to 0.7.
    Looks looks{
        black ? VelvaneConstants::DarkBlueColor : VelvaneConstants::InterfaceGreyColor,
        black ? Pelmora2D::Graphics::Color::Lerp(Pelmora2D::Graphics::Color::White(),
                                                 VelvaneConstants::DarkBlueColor, 0.9f)
              : VelvaneConstants::InterfaceGreyColor,
        black ? VelvaneConstants::DarkBlueColor : VelvaneConstants::InterfaceGreyColor * 0.7f,
    };
    // Checked after the black look, so a level of chapter 1 shown on screen chapter 5 still comes
    // out violet, with a panel at half the violet.
    if (screenChapter == kValentineChapter || screenChapter == kLastChapter) {
        const Pelmora2D::Graphics::Color colour =
            screenChapter == kValentineChapter ? VelvaneConstants::VioletColor : VelvaneConstants::GreenColor;
        looks = {colour, colour, colour * 0.5f};
    }
    return looks;
}

std::shared_ptr<FakeHero> FinishView::CreateFakeHero(int chapterIndex, bool black, bool white) {
    // The order decides: chapter 6, then chapter 4, both ignore the flags, and black is tested
    // before white, so both flags true gives the black hero.
    if (chapterIndex == kLastChapter) {
        return Node::Create<FakeHeroGreen>();
    }
    if (chapterIndex == kFourthLookChapter) {
        return Node::Create<FakeHero>();
    }
    if (black) {
        return Node::Create<Content::Effects::FakeHeroBlack>();
    }
    if (white) {
        return Node::Create<FakeHeroWhite>();
    }
    return Node::Create<FakeHero>();
}

FinishView::FinishView(IPlayScreenControls& game) : MovieStripesView(game.IsBlack(), true), game_(game) {}

void FinishView::Initialize() {
    MovieStripesView::Initialize();
    const Vector2 root = Content::VelvaneConfig::RootSize();
    centre_ = root * 0.5f;
    // Enlarged about the screen's centre.
    SetScale(ViewScale);
    SetPosition(root * -0.05f);
    hero_ = CreateFakeHero(game_.ChapterIndex(), game_.IsBlack(), game_.IsWhite());
    hero_->SetVisible(false);
    // Added now so it exists before Show, and stays hidden until ShowHero.
    AddChild(hero_, 1);
}

void FinishView::After(float delay, void (FinishView::*step)()) {
    // The step is scheduled on this view itself, so the node handed back can be cast back to
    // FinishView.
    Tweens::Schedule(*this, delay, [step](Node& node) { (static_cast<FinishView&>(node).*step)(); });
}

void FinishView::Show(Content::LevelPosition position, int stars, int score, float time, bool improved) {
    MovieStripesView::Show();
    position_ = position;
    stars_ = stars;
    score_ = score;
    time_ = time;
    improved_ = improved;
    shown_ = true;
    SetVisible(true);
    // Nothing else is built until the stripes' slide ends; OnShow then starts the chain.
    After(StripeTime(), &FinishView::OnShow);
}

void FinishView::OnShow() {
    const int chapter = game_.ChapterIndex();
    // The black look follows the level's chapter, while the violet and green tints below follow
    // the play screen's chapter index.
    const bool black = position_.Chapter == kBlackChapter;
    const Looks looks = LooksOf(position_.Chapter, chapter);
    textColour_ = looks.Text;

    panel_ = Node::Create<Sprite>("menu/McLevelComplete");
    AddChild(panel_, 0);
    panel_->SetPosition(centre_);
    panel_->SetColor(looks.Panel);
    panel_->SetScale(kPanelScale);
    Tweens::FadeTo(*panel_, 0.1f, 1.0f);

    itemLayer_ = Node::Create<Pelmora2D::Visual::ClickableLayer>();
    itemLayer_->SetPosition(centre_);
    AddChild(itemLayer_, 0);

    AddButtons(looks);
    AddEnergyIcons();

    completeLabel_ = VelvaneLabelUtil::CreateLabel(22, "", true);
    completeLabel_->SetTextString(Content::Messages::CompleteText(stars_));
    completeLabel_->SetColor(textColour_);
    completeLabel_->SetPosition({-154, 120});
    itemLayer_->AddChild(completeLabel_, 0);
    Tweens::FadeTo(*completeLabel_, 0.2f, 1.0f);

    levelLabel_ = VelvaneLabelUtil::CreateLabel(18, "", true);
    levelLabel_->SetTextString(Pelmora2D::CompositeFormat::Format(
        Content::Messages::LevelText(), {position_.Chapter + 1, position_.Level + 1}));
    itemLayer_->AddChild(levelLabel_, 0);
    levelLabel_->SetColor(textColour_);
    levelLabel_->SetAnchor({0, 0.5f});
    levelLabel_->SetLineAnchor(std::nullopt);
    levelLabel_->SetPosition({-30, 46});
    // Starts transparent; ShowLevel fades it in 0.5 s later.
    levelLabel_->SetOpacityFloat(0);
    After(0.5f, &FinishView::ShowLevel);

    highlight_ = Node::Create<Sprite>("menu/McHeroHighliteMenu");
    highlight_->SetScale(kHighlightScale);
    highlight_->SetOpacityFloat(kHighlightOpacity);
    if (black) {
        highlight_->SetColor(VelvaneConstants::DarkBlueColor);
        highlight_->SetOpacityFloat(kBlackHighlightOpacity);
    } else if (chapter == kValentineChapter) {
        highlight_->SetColor(VelvaneConstants::VioletColor);
    } else if (chapter == kLastChapter) {
        highlight_->SetColor(VelvaneConstants::GreenColor);
    }
    AddChild(highlight_, 0);
    highlight_->SetPosition(centre_ + HeroOffset);
    // Hidden with its opacity kept; ShowHero reads that opacity back as the target of its fade.
    highlight_->SetVisible(false);

    portal_ = Node::Create<MenuPortal>(PortalOffset, "common/McFinishPart");
    AddChild(portal_, 0);
    portal_->SetPosition(centre_ + HeroOffset);
    portal_->SetVisible(false);
    // The portal starts fully closed, so setting a target of 1 in ShowPortal grows it from
    // nothing.
    if (portal_->ScaleValue() != 0) {
        portal_->SetScaleValue(0);
        portal_->SetTargetScale(0);
    }
    portal_->SetScale(kPortalScale);
    portal_->SetEaseRate(kPortalOpenRate);
    // Hero chain: portal at 0.5 s, hero at 0.8, star glance at 1.3, score glance at 2.0, badge
    // glance at 2.7 if improved.
    After(0.5f, &FinishView::ShowPortal);

    if (chapter == kValentineChapter) {
        // Violet is checked before black, so screen chapter 5 wins over a black level.
        hero_->Hotspot()->SetColor(VelvaneConstants::VioletColor * 1.5f);
    } else if (black) {
        hero_->Hotspot()->SetColor(VelvaneConstants::DarkBlueColor * 1.5f);
    }
    // The hero appears where the portal opens.
    hero_->SetPosition(portal_->Position());
}

void FinishView::AddButtons(const Looks& looks) {
    auto restart = Button::ButtonBigWithIcon("menu/McRestartIcon");
    restart->SetPosition({-5, -116});
    auto menu = Button::ButtonBigWithIcon("menu/McMenuIcon");
    menu->SetPosition({85, -116});
    // buttons_ and events stay index-aligned: restart, menu, then next if the level may be
    // skipped.
    buttons_ = {restart, menu};
    std::vector<Pelmora2D::Events::EventSender<>*> events{&RestartEvent(), &MenuEvent()};
    if (game_.Progress().SkipAvailable(position_)) {
        nextButton_ = Button::ButtonBigWithIcon("menu/McSkipIcon");
        nextButton_->SetPosition({185, -110});
        nextButton_->SetBaseScale(kNextButtonScale);
        nextButton_->SetScale(kNextButtonScale);
        buttons_.push_back(nextButton_);
        events.push_back(&next_);
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        Button& button = *buttons_[i];
        Pelmora2D::Events::EventSender<>* event = events[i];
        button.TouchEndEvent().AddListener(Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>(
            [event](Pelmora2D::Visual::NodeTouch) { event->SendEvent(); }));
        // Of all the buttons only the first click counts.
        button.DisableLayerOnClick(itemLayer_);
        itemLayer_->AddChild(buttons_[i], 0);
        button.SetColor(looks.Buttons);
        button.SetVisible(false);
        // Buttons enter at 0.2, 0.3 and 0.4 s, after the icons at 0, 0.1 and 0.2 s.
        Tweens::Schedule(button, static_cast<float>(i + 2) * ButtonDelayStep,
                         &FinishView::ShowItemWithButton);
    }
    // A level that may not be skipped (the final level) has no next button to brighten.
    if (nextButton_ && game_.ChapterIndex() != kLastChapter) {
        nextButton_->SetColor(looks.Buttons * kNextButtonBrightness);
    }
}

void FinishView::AddEnergyIcons() {
    icons_.clear();
    for (int i = 0; i < 3; ++i) {
        // With 2 stars, icons 0 and 1 are lit and icon 2 is dimmed; more than 3 stars simply
        // lights all three.
        const bool lit = i < stars_;
        auto icon = Node::Create<Sprite>(lit ? "menu/McEnergyBig" : "menu/McEnergyBigInactive");
        icon->SetOpacityFloat(lit ? 1.0f : InactiveIconOpacity);
        icon->SetScale(EnergyIconScale);
        icon->SetVisible(false);
        itemLayer_->AddChild(icon, 0);
        // The x positions are 0, 100 and 200, centred on EnergyIconBase.
        icon->SetPosition(EnergyIconBase + Vector2(static_cast<float>(i - 1) * EnergyIconStep, 0));
        Tweens::Schedule(*icon, static_cast<float>(i) * ButtonDelayStep, &FinishView::ShowItemWithButton);
        if (lit) {
            // Lit icons ring at 1.0, 1.5 and 2.0 s, one bell each.
            Tweens::Schedule(*icon, 1 + 0.5f * static_cast<float>(i), &FinishView::BlinkItemWithButton);
        }
        icons_.push_back(std::move(icon));
    }
}

void FinishView::ShowItemWithButton(Node& item) {
    // The configured scale and opacity are read first and become the entrance targets, so a dimmed
    // icon fades back only to 70/255.
    const float scale = item.Scale();
    const float opacity = item.OpacityFloat();
    item.SetScale(0);
    item.SetVisible(true);
    item.SetOpacityFloat(0);
    Tweens::FadeTo(item, EntranceFadeSeconds, opacity);
    Tweens::ScaleTo(item, EntranceScaleSeconds, scale, &Easing::Elastic::EaseOut);
}

void FinishView::BlinkItemWithButton(Node& icon) {
    const float scale = icon.Scale();
    // Swells to 1.2 times its scale over 0.15 s, then returns over the next 0.15 s.
    icon.Tweener()
        .StartSequence(0.15f)
        .Tween(NodeValues::Scale(), kBellRing * scale, &Easing::Cubic::EaseOutFunction)
        .Append(0.15f)
        .Tween(NodeValues::Scale(), scale, &Easing::Elastic::EaseIn);
    Pelmora2D::Sound::SoundManager::PlaySound("bell", BellVolume);
}

std::shared_ptr<ProgressLabel> FinishView::AddCounter(float fontSize, const std::string& format, int target,
                                                      Vector2 position) {
    auto label = Node::Create<ProgressLabel>(fontSize, format, target);
    VelvaneLabelUtil::ProcessLabel(*label, true);
    label->SetPosition(position);
    itemLayer_->AddChild(label, 0);
    Tweens::FadeTo(*label, 0.2f, 1.0f);
    label->SetColor(textColour_);
    label->SetAnchor({0, 0.5f});
    label->SetLineAnchor(std::nullopt);
    return label;
}

void FinishView::ShowLevel() {
    Tweens::FadeTo(*levelLabel_, 0.5f, 1.0f);
    After(0.4f, &FinishView::ShowStarsBonus);
}

void FinishView::ShowStarsBonus() {
    // The energy bonus is 1000 per light, for example 3000 for three.
    energyLabel_ = AddCounter(15, Content::Messages::EnergyBonusText(), stars_ * 1000, {-30, 16});
    After(0.4f, &FinishView::ShowTimeBonus);
}

void FinishView::ShowTimeBonus() {
    timeLabel_ = AddCounter(15, Content::Messages::TimeBonusText(), Gameplay::UserData::GetTimeBonus(time_),
                            {-30, -12});
    After(0.4f, &FinishView::ShowLine);
    After(0.6f, &FinishView::ShowTotal);
}

void FinishView::ShowLine() {
    totalLine_ = Node::Create<Pelmora2D::Visual::MovieClip>(
        Pelmora2D::Pelmora2DGame::LoadMovieClipData("menu/McTotalLine"));
    totalLine_->SetColor(textColour_);
    totalLine_->SetPosition({-30, -26});
    // Plays once at double speed and then stays on its last frame.
    totalLine_->SetRepeat(false);
    totalLine_->SetSpeed(2);
    itemLayer_->AddChild(totalLine_, 0);
}

void FinishView::ShowTotal() {
    // Counts to the score passed to Show, not to a sum of the two bonus labels.
    totalLabel_ = AddCounter(18, Content::Messages::TotalText(), score_, {-30, -50});
    if (improved_) {
        After(0.7f, &FinishView::ShowNewHighScore);
    }
}

void FinishView::ShowNewHighScore() {
    badge_ = Node::Create<Sprite>("menu/McImprovedResult");
    auto text = VelvaneLabelUtil::CreateMultilineLabel(20, "IMPROVED_RESULT");
    text->SetLineAnchor(0.5f);
    text->SetLineSpacing(-10);
    text->SetPosition({56, -82});
    text->SetRotation(kBadgeTextRotation);
    badge_->AddChild(text, 0);
    badge_->SetScale(0);
    badge_->SetPosition({-270, 100});
    badge_->SetRotation(kBadgeStartRotation);
    // Grows in 0.25 s while unwinding from -170 degrees over 0.4 s.
    Tweens::ScaleTo(*badge_, 0.25f, kBadgeScale, &Easing::Cubic::EaseInFunction);
    Tweens::RotateTo(*badge_, 0.4f, 0, &Easing::Cubic::EaseOutFunction);
    itemLayer_->AddChild(badge_, 0);
}

void FinishView::ShowPortal() {
    portal_->SetVisible(true);
    portal_->SetTargetScale(1);
    After(0.3f, &FinishView::ShowHero);
}

void FinishView::ShowHero() {
    hero_->SetVisible(true);
    // As the hero scales in, the portal closes at the slower rate.
    portal_->SetTargetScale(0);
    portal_->SetEaseRate(kPortalCloseRate);
    hero_->SetScale(0);
    Tweens::ScaleTo(*hero_, 0.3f, 1);
    const float opacity = highlight_->OpacityFloat();
    highlight_->SetVisible(true);
    highlight_->SetOpacityFloat(0);
    Tweens::FadeTo(*highlight_, 0.2f, opacity);
    After(0.5f, &FinishView::LookAtStar);
}

void FinishView::LookAt(Node& node) {
    // Converts the node's origin to world space and then into this view's space, which is the
    // space the hero's view target uses.
    node.RefreshParentTransformations();
    const Vector2 world = node.GetVisualState()->Matrix.Transform({0, 0});
    hero_->SetViewTarget(GlobalToLocal(world, true));
}

void FinishView::LookAtStar() {
    // Index 1 is the middle icon; AddEnergyIcons always makes three.
    LookAt(*icons_[1]);
    After(0.7f, &FinishView::LookAtScore);
}

// The score's and the badge's timers run in a chain of their own: under uneven frame times a glance
// may come before what it looks at exists, and is then left out.
void FinishView::LookAtScore() {
    if (totalLabel_) {
        LookAt(*totalLabel_);
    }
    if (improved_) {
        After(0.7f, &FinishView::LookAtImproved);
    } else {
        After(0.5f, &FinishView::LookAtPlayer);
    }
}

void FinishView::LookAtImproved() {
    if (badge_) {
        LookAt(*badge_);
    }
    After(0.5f, &FinishView::LookAtPlayer);
}

void FinishView::LookAtPlayer() {
    // Looking at its own position turns the hero's gaze to face the player.
    hero_->SetViewTarget(hero_->Position());
    After(0.5f, &FinishView::SmileOrBlink);
}

void FinishView::SmileOrBlink() {
    // A smile for an improved result or a full three stars; otherwise a blink.
    if (improved_ || stars_ == 3) {
        Smile();
    } else {
        Blink();
    }
}

void FinishView::Smile() {
    Pelmora2D::Sound::SoundManager::PlaySound("laugh0", LaughVolume);
    hero_->Eye()->Smile();
    ScheduleBlink();
}

void FinishView::Blink() {
    hero_->Eye()->Blink();
    ScheduleBlink();
}

void FinishView::ScheduleBlink() {
    // Each blink schedules the next, so blinking repeats for as long as the view's timers run.
    // Each pause is BlinkMinSeconds plus a random share of BlinkRangeSeconds.
    After(BlinkMinSeconds + Content::Effects::NextFloat() * BlinkRangeSeconds, &FinishView::Blink);
}

}  // namespace Velvane::Controls
