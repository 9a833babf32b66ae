/*
 * Lays out the chapter planets on a circle driven by a gesture pager. Initialize needs a running
 * game: it sizes the pager by the client width, creates the planets and places them. Each Update
 * advances the pager, copies its position and sets every visible planet's depth to cos(angle),
 * along with its scale and a tilt-shifted position. CreatePlanets locks chapters short of their
 * star threshold. A chapter that has just been earned gets a ChapterLocked cover that bursts while
 * the pager is off, and the pager comes back on when the cover's ExplodedEvent fires. Selections
 * pass on only while the pager is enabled.
 */
#include "screens/menu/PlanetsSpinner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ApplicationController.h"
#include "engine/core/IGameHost.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/input/GesturePager.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/util/Numbers.h"
#include "progress/UserData.h"
#include "screens/menu/ChapterLocked.h"
#include "screens/menu/planets/PlanetScenes.h"

namespace Velvane::Screens {

namespace {

using Pelmora2D::Visual::Node;
namespace Tweens = Pelmora2D::Effects::TweeningExtensions;

// The sum runs over every global level number of the story and ten-level chapters.
constexpr int kChapterLevelsEnd = 140;
constexpr float kPlanetScale = 1.5f;

// Throws when no game instance exists, before any pager or planet is built.
Pelmora2D::Pelmora2DGame& RunningGame() {
    Pelmora2D::Pelmora2DGame* game = Pelmora2D::Pelmora2DGame::Instance();
    if (game == nullptr) {
        throw Pelmora2D::InvalidOperationException("The carousel needs a running game.");
    }
    return *game;
}

}  // namespace

PlanetsSpinner::PlanetsSpinner(MainMenu* menu) : menu_(menu) {}

PlanetsSpinner::~PlanetsSpinner() = default;

void PlanetsSpinner::Initialize() {
    Node::Initialize();
    Pelmora2D::Pelmora2DGame& game = RunningGame();
    float pageWidth = 1;
    if (game.Controller() != nullptr) {
        // Without a controller, the page width stays 1.
        pageWidth = static_cast<float>(game.Controller()->Host().ClientSize().X);
    }
    pager_ = std::make_unique<Pelmora2D::Input::GesturePager>(game.TouchController(), pageWidth);
    CreatePlanets();
    RefreshPosition();
}

void PlanetsSpinner::DisposeCore(bool disposing) {
    if (disposing) {
        if (pager_ != nullptr) {
            pager_->Dispose();
        }
        for (const std::shared_ptr<ChapterItem>& planet : planets_) {
            // Locked planets override RemoveListeners with an empty body, so only scene planets
            // unregister anything here.
            planet->RemoveListeners();
        }
    }
    Node::DisposeCore(disposing);
}

void PlanetsSpinner::CreatePlanets() {
    Gameplay::UserData& progress = Gameplay::UserData::Instance();
    const int stars = progress.GetStarsEnd(0, kChapterLevelsEnd);
    const int unlocked = progress.UnlockedChapters();
    for (int i = 0; i < ChaptersCount; ++i) {
        // Indices past the threshold table are treated as threshold 0, so they are never locked.
        const bool isStory = i < static_cast<int>(StarThresholds.size());
        const int threshold = isStory ? StarThresholds[static_cast<std::size_t>(i)] : 0;
        std::shared_ptr<ChapterItem> planet;
        if (isStory && stars < threshold) {
            planet = Node::Create<ChapterLocked>(i, menu_);
        } else {
            planet = MakePlanetScene(i, menu_);
            // A story chapter with a positive threshold, enough stars and an index at or above
            // max(unlocked, 1) gets the bursting cover. With unlocked = 2 and enough stars for
            // chapter 2, chapter 2 bursts.
            if (i >= std::max(unlocked, 1) && isStory && threshold > 0) {
                CreateExplodingChapter(*planet);
                // targetLock_ is set after CreateExplodingChapter, so only the first bursting
                // chapter moves the carousel's target.
                targetLock_ = true;
            }
        }
        AddChild(planet, 0);
        planets_.push_back(planet);
        planet->SelectEvent().AddListener(Pelmora2D::ActionOf<int>::Bind<&PlanetsSpinner::OnSelect>(this));
    }
}

void PlanetsSpinner::CreateExplodingChapter(ChapterItem& planet) {
    unlock_ = true;
    DisablePager();
    // The unlock is recorded before the burst plays.
    Gameplay::UserData::Instance().UnlockChapter(planet.ChapterIndex());
    cover_ = Node::Create<ChapterLocked>(planet.ChapterIndex(), menu_);
    cover_->SetCovered(&planet);
    planet.AddChild(cover_, 0);
    // The pager comes back on only through this listener, once the cover has burst.
    cover_->ExplodedEvent().AddListener(Pelmora2D::Action([this] { SetPagerEnabled(true); }));
    cover_->SetIgnoreParentOpacity(true);
    // Opacity 0.001 gives p = trunc(0.255) = 0 in RefreshDepth, which hides the planet's art. The
    // cover, which ignores parent opacity, stays visible.
    planet.SetOpacityFloat(0.001f);
    SetTargetChapter(planet.ChapterIndex());
}

void PlanetsSpinner::SetTargetChapter(int chapter) {
    if (targetLock_) {
        return;
    }
    // Starting one chapter back and setting the target after TargetDelay makes the carousel roll
    // into the chapter.
    pager_->Position = static_cast<float>(chapter - 1);
    Tweens::Schedule(*this, TargetDelay,
                     [chapter](Node& node) { static_cast<PlanetsSpinner&>(node).pager_->Target = chapter; });
}

void PlanetsSpinner::SetCurrentIndex(float x) {
    position_ = x;
    pager_->Position = x;
    // The target truncates toward zero, so 2.7 gives 2 and -0.5 gives 0.
    pager_->Target = Pelmora2D::Numbers::TruncateToInt(x);
}

bool PlanetsSpinner::PagerEnabled() const noexcept {
    return pager_->Enabled;
}

void PlanetsSpinner::SetPagerEnabled(bool value) {
    pager_->Enabled = value;
}

void PlanetsSpinner::Update(float dt) {
    pager_->Update(dt);
    position_ = pager_->Position;
    RefreshPosition();
}

float PlanetsSpinner::AngleOf(int planet) const {
    const float n = ChaptersCount;
    // Wraps the offset into the half-open range [-3.5, 3.5) for 7 chapters. Planet 0 at position 6
    // gives m = 1, so angle 1. Planet 5 at position 0.5 gives m = 4.5, so angle -2.5.
    const float m = Pelmora2D::Maths::ModPositive(static_cast<float>(planet) - position_, n);
    return m < n * 0.5f ? m : m - n;
}

void PlanetsSpinner::RefreshPosition() {
    for (std::size_t i = 0; i < planets_.size(); ++i) {
        ChapterItem& planet = *planets_[i];
        const float angle = AngleOf(static_cast<int>(i));
        const bool visible = std::abs(angle) < VisibleAngle;
        if (planet.Visible() != visible) {
            planet.SetVisible(visible);
        }
        if (!visible) {
            continue;
        }
        const float c = std::cos(angle);
        // Depth is cos of the angle in chapter units taken as radians: 1 in front, and about 0.878
        // at angle 0.5.
        planet.SetDepth(c);
        planet.SetScale(c * kPlanetScale * scaleFactor_);
        const float s2 = planet.ScaleX() * planet.ScaleX();
        // s2 is the squared scale, so nearer, larger planets move further with the tilt.
        planet.SetPosition({tilt_.X * 200 * s2 + angle * PlanetSpacing, s2 * tilt_.Y * 0.25f});
    }
}

void PlanetsSpinner::OnSelect(int chapter) {
    if (!pager_->Enabled) {
        return;
    }
    chapterSelect_.SendObject(chapter);
    // After a selection, the pager target snaps to the nearest planet, with halves rounding to
    // even.
    pager_->Target = Pelmora2D::Numbers::RoundHalfEvenToInt(position_);
}

void PlanetsSpinner::ClickCentered() {
    if (!pager_->Enabled) {
        return;
    }
    // Rounds the position half to even, then wraps it into 0..6. Position -0.4 gives 0, and
    // position 6.6 gives 7, which wraps to 0.
    const int front = Pelmora2D::Numbers::TruncateToInt(Pelmora2D::Maths::ModPositive(
        static_cast<float>(Pelmora2D::Numbers::RoundHalfEven(position_)), static_cast<float>(ChaptersCount)));
    planets_[static_cast<std::size_t>(front)]->OnClick();
}

}  // namespace Velvane::Screens
