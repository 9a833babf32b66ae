/*
 * A locked planet draws the locked background and a plate in the holder, tinted by chapter. The
 * plate carries the chapter's star threshold, an energy icon and a lock icon. Initialize also
 * prepares a black smoke burst that has no parent yet. When a cover is set on a planet, Update
 * copies that planet's depth each frame. The first time that depth is exactly 1, SetDepth plays a
 * sound, shakes the cover and schedules DoExplode after the shake. DoExplode fades the cover out
 * and the planet in, moves the smoke onto the planet, then fires ExplodedEvent and removes the
 * cover on timers.
 */
#include "screens/menu/ChapterLocked.h"

#include <numbers>
#include <string>

#include "content/effects/particles/Explosion.h"
#include "content/tables/VelvaneConstants.h"
#include "controls/VelvaneLabel.h"
#include "controls/VelvaneLabelUtil.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/sound/SoundManager.h"
#include "engine/visual/Sprite.h"
#include "gameplay/screen/Actions.h"
#include "screens/menu/PlanetsSpinner.h"
#include "screens/menu/Tablo.h"

namespace Velvane::Screens {

namespace {

namespace Gfx = Pelmora2D::Graphics;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;
using Constants = Content::VelvaneConstants;
namespace Tweens = Pelmora2D::Effects::TweeningExtensions;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kLabelFontSize = 20;
constexpr float kBoomVolume = 0.7f;
constexpr float kShakeOffset = 5;
constexpr int kShakeMoves = 20;
constexpr float kShakeScaleDifference = 0.2f;

}  // namespace

ChapterLocked::ChapterLocked(int chapter, MainMenu* menu) : ChapterItem(chapter, menu) {}

ChapterLocked::~ChapterLocked() = default;

int ChapterLocked::Threshold(int chapter) {
    // Reads the carousel's threshold table at the chapter index as given.
    return PlanetsSpinner::StarThresholds[static_cast<std::size_t>(chapter)];
}

void ChapterLocked::Initialize() {
    ChapterItem::Initialize();
    // The smoke is only configured here; DoExplode gives it a parent.
    smoke_ = Node::Create<Content::Effects::Explosion>("common/McSmokeBlack");
    smoke_->SetRotation(kPi / 2);
    smoke_->Growth = -0.5f;
    smoke_->StartXVariance = 20;
    smoke_->StartYVariance = 20;
    smoke_->CreateOnStartPosition(SmokeCount);
}

void ChapterLocked::CreateSprites() {
    auto background = Node::Create<Sprite>("planets/McPlanetLocked");
    // The background goes into the holder, so the base RefreshDepth hides it with the holder while
    // the detail fade is 0.
    Holder()->AddChild(background, 0);
    SetBackground(background);

    const Gfx::Color plateColor =
        ChapterIndex() == 1 ? Constants::DarkBlueColor : Constants::InterfaceGreyColor;
    plate_ = Node::Create<Tablo>("planets/McPlanetTablo");
    plate_->SetPosition({-74, 28});
    // The plate starts at scale 0 and turned a quarter turn; SetDepth then opens or closes it on
    // every call.
    plate_->SetScale(0);
    plate_->SetRotation(-kPi / 2);
    plate_->SetColor(plateColor);
    Holder()->AddChild(plate_, 0);
    background->SetColor(plateColor);

    const Gfx::Color labelColor =
        ChapterIndex() == 1 ? Gfx::Color::Lerp(Constants::InterfaceGreyColor, plateColor, 0.7f) : plateColor;
    std::shared_ptr<Controls::VelvaneLabel> label =
        Controls::VelvaneLabelUtil::CreateLabel(kLabelFontSize, "", true);
    label->SetTextString(std::to_string(Threshold(ChapterIndex())));
    label->SetAnchor({0.5f, 0.5f});
    label->SetScaleVec(label->ScaleVec() * 0.8f);
    label->SetColor(labelColor);
    label->SetPosition({60, 46});
    plate_->AddChild(label, 0);
    auto energy = Node::Create<Sprite>("menu/McEnergyIcon");
    energy->SetPosition({100, 46});
    energy->SetColor(labelColor);
    plate_->AddChild(energy, 0);
    auto lock = Node::Create<Sprite>("menu/McLockIcon");
    lock->SetPosition({24, 46});
    lock->SetColor(labelColor);
    plate_->AddChild(lock, 0);

    // The blur is only stored here; ChapterItem::Initialize adds it after this method returns.
    SetBlur(Node::Create<Sprite>("planets/McChapterLockedBlur"));
}

void ChapterLocked::SetDepth(float value) {
    // Same change test as the base; the plate's open state below is still set on every call, even
    // when the depth is unchanged.
    if (value != Depth()) {
        StoreDepth(value);
        RefreshDepth();
    }
    plate_->SetOpen(value > OpenDepth);
    // The burst needs a covered planet, needs not to have exploded yet, and needs the depth to
    // equal exactly 1. The carousel's cos(angle) gives exactly 1 only when the planet's angle is
    // 0. exploded_ makes the burst happen once.
    if (covered_ != nullptr && !exploded_ && value == 1) {
        exploded_ = true;
        Pelmora2D::Sound::SoundManager::PlaySound("boom0", kBoomVolume);
        Gameplay::Actions::ShakeWithDurationPositionOffsetCountScaleDiff(
            *this, ShakeSeconds, {0, 0}, kShakeOffset, kShakeMoves, kShakeScaleDifference);
        // The callback receives the node the timer runs on, which is this cover, so the cast back
        // to ChapterLocked holds.
        Tweens::Schedule(*this, ShakeSeconds,
                         [](Node& node) { static_cast<ChapterLocked&>(node).DoExplode(); });
    }
}

void ChapterLocked::Update(float dt) {
    if (covered_ != nullptr) {
        // The cover takes the covered planet's depth before the base Update, so its updating list
        // runs with the current depth.
        SetDepth(covered_->Depth());
    }
    ChapterItem::Update(dt);
}

void ChapterLocked::DoExplode() {
    Tweens::FadeTo(*this, CoverFadeSeconds, 0.0f);
    if (covered_ != nullptr) {
        Tweens::FadeTo(*covered_, PlanetFadeSeconds, 1.0f);
        // The covered planet starts almost transparent, so the smoke ignores parent opacity to
        // show at full strength.
        smoke_->SetIgnoreParentOpacity(true);
        // The cover is a child of the covered planet, so its position is already in the
        // coordinates the smoke will have there.
        smoke_->SetPosition(Position());
        covered_->AddChild(smoke_, 0);
    }
    Tweens::Schedule(*this, ExplodedDelay,
                     [](Node& node) { static_cast<ChapterLocked&>(node).ExplodedEvent().SendEvent(); });
    // The cover leaves the scene half a second after ExplodedEvent fires.
    Tweens::Schedule(*this, RemoveDelay, [](Node& node) { node.RemoveFromParent(); });
}

}  // namespace Velvane::Screens
