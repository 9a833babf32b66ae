/*
 * Builds and animates the grass of one ground segment. The constructor draws the tuft's own lean
 * and calls Create, which takes particles from the play screen's grass and fly systems. Each
 * Update then re-places the tufts at the segment's current world points, steps their angles toward
 * a target made from wind and touch, and updates the flies. OnTouchWith records the nearest
 * presser between updates and UpdateGrassRotation consumes it, so presses reported before an
 * update bend that update's step. Random draws come in a fixed order: lean, main frame and scale,
 * wind, small tufts, flies.
 */
#include "content/effects/grass/GrassController.h"

#include <algorithm>
#include <cmath>

#include "content/effects/Degrees.h"
#include "content/effects/IGroundSegment.h"
#include "content/effects/IPlayScreen.h"
#include "content/effects/RandomDraw.h"
#include "content/effects/WindManager.h"
#include "content/effects/particles/ParticleSystem.h"
#include "content/level/Hashtable.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/util/Numbers.h"

namespace Velvane::Content::Effects {

using Pelmora2D::Vector2;
namespace Maths = Pelmora2D::Maths;

namespace {

constexpr float ThirtyDegrees = 0.5235988f;
constexpr float FifteenDegrees = 0.2617994f;
// The side a press comes from, scaled to the window of the bend.
constexpr float TouchSideScale = 1.3333334f;
constexpr float SmallTuftHeight = 2;  // view units above the main tuft at creation

// Turns a missing particle system into an InvalidOperationException that names it, instead of
// dereferencing null.
ParticleSystem& Required(ParticleSystem* system, const char* what) {
    if (system == nullptr) {
        throw Pelmora2D::InvalidOperationException(std::string("The play screen has no ") + what + ".");
    }
    return *system;
}

// A flag of a property bag as the game reads one: absent is false, a flag is itself, text reads
// "True" or "False" in any case.
bool FlagOf(const Hashtable& bag, std::string_view key) {
    const Value value = bag.Get(key);
    if (value.IsNull()) {
        return false;
    }
    if (const bool* flag = value.Boolean()) {
        return *flag;
    }
    if (const std::string* text = value.Text()) {
        return Pelmora2D::Numbers::ParseBoolean(*text);
    }
    // Any other type throws rather than reading as false.
    throw Pelmora2D::InvalidCastException("Unable to cast object of type '" + value.TypeName() +
                                          "' to type 'Boolean'.");
}

}  // namespace

const GrassController::Look& GrassController::OrdinaryLook() {
    // A function-local static, so the look_ reference stays valid for every controller. It gives 8
    // main frames, small frames 8 to 12, a wind amplitude and a bend of 30 degrees, a small scale
    // of 0.5, drawn small places and full turn rates.
    static const Look look{8, 8, 5, ThirtyDegrees, 0.5f, false, ThirtyDegrees, 1};
    return look;
}

GrassController::GrassController(IPlayScreen& game, IGroundSegment& segment)
    : GrassController(game, segment, OrdinaryLook()) {}

GrassController::GrassController(IPlayScreen& game, IGroundSegment& segment, const Look& look)
    : game_(game), segment_(segment), look_(look) {
    // A lean of its own in [-15, 15) degrees, drawn before anything Create draws.
    angleOffset_ = NextFloat() * ThirtyDegrees - FifteenDegrees;
    Create();
}

GrassController::~GrassController() = default;

Vector2 GrassController::LocalGrassCenter() const {
    // The Valentine chapter's tuft stands 0.16 metres higher on the segment.
    return game_.ChapterIndex() == IPlayScreen::ValentineChapterIndex ? Vector2{0, 0.7433333f}
                                                                      : Vector2{0, 0.5833333f};
}

Vector2 GrassController::ToView(Vector2 metres) const {
    // Example: with a physics scale of 0.02, 1 metre becomes 50 view units.
    return metres / game_.PhysicsScale();
}

void GrassController::Create() {
    ParticleSystem& system = Required(game_.Grass(), "grass");
    const int frame = Maths::Random().Next(look_.MainFrames);
    // Clamped to the art's last frame, so a look that asks for more frames than the system has
    // repeats the last one.
    grass_ = system.AddParticleWithFrame(std::min(frame, system.TotalFrames() - 1));
    grass_->SetPosition(ToView(segment_.GetWorldPoint(LocalGrassCenter())));
    // Main tuft scale in [0.455, 0.65).
    grass_->SetScale(NextFloat() * 0.195f + 0.455f);
    // Three draws for this tuft's wind lean and place, taken after the frame and scale and before
    // the small tufts.
    wind_ = WindData(look_.WindAmplitude);
    CreateSmallGrass();
    // The segment's ground properties can turn the flies off with disableFlyes.
    if (!FlagOf(segment_.GroundProperties(), "disableFlyes")) {
        CreateFlyes();
    }
}

void GrassController::CreateSmallGrass() {
    ParticleSystem& system = Required(game_.Grass(), "grass");
    const float w = segment_.Width();
    const float t = look_.SmallScale;
    smallGrass_.reserve(3);
    for (int i = 0; i < 3; ++i) {
        const int frame = Maths::Random().Next(look_.SmallFrames) + look_.SmallFirstFrame;
        std::shared_ptr<Particle> tuft =
            system.AddParticleWithFrame(std::min(frame, system.TotalFrames() - 1));
        // Scale in [0.6, 1) of SmallScale, which is [0.3, 0.5) for the ordinary look.
        tuft->SetScale(NextFloat() * 0.4f * t + 0.6f * t);
        float x;
        if (look_.FixedSmallPlaces) {
            // Fixed places: the first tuft at -w/2, the second and third both at w/2.
            x = i == 0 ? -w / 2 : w / 2;
        } else {
            // Drawn in [-w, w), so a tuft can stand up to a full width off the centre.
            x = NextFloat() * 2 * w - w;
        }
        // This first place only lasts until the first Update, which moves each tuft to its anchor
        // on the segment; the anchor keeps x in metres with y 0.
        tuft->SetPosition(grass_->Position() + Vector2{x / game_.PhysicsScale(), SmallTuftHeight});
        smallGrass_.push_back({std::move(tuft), {x, 0}});
    }
}

void GrassController::CreateFlyes() {
    ParticleSystem& system = Required(game_.Flies(), "flies");
    const int chapter = game_.ChapterIndex();
    // One fly in the fourth-look, Valentine and last chapters, two elsewhere.
    const int count = chapter == IPlayScreen::FourthLookChapterIndex ||
                              chapter == IPlayScreen::ValentineChapterIndex ||
                              chapter == IPlayScreen::LastChapterIndex
                          ? 1
                          : 2;
    const float w = segment_.Width();
    flies_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float x = NextFloat() * 2 * w - w;
        // y in [1.33, 2) metres and x in [-w, w).
        const float y = NextFloat() * 0.6666666f + 1.3333334f;
        std::shared_ptr<Particle> fly = system.AddParticle();
        // Above the segment's centre, not turned with it.
        fly->SetPosition(ToView(segment_.BodyPosition() + Vector2{x, y}));
        // Each fly keeps pointers to the play screen and the segment, so both have to outlive the
        // flies.
        flies_.emplace_back(&game_, &segment_, std::move(fly));
    }
}

void GrassController::Update(float dt) {
    // Counts updates since the last press; OnTouchWith resets it, and at TouchMemory (5) the
    // presser is dropped.
    if (!touchedThisUpdate_) {
        ++untouchedUpdates_;
    }
    UpdateGrassRotation(dt);
    const Vector2 centre = LocalGrassCenter();
    // Re-placed every update because the segment body moves; the main tuft stands at
    // LocalGrassCenter in body space.
    grass_->SetPosition(ToView(segment_.GetWorldPoint(centre)));
    const float smallRotation = ToRadians(smallGrassAngle_);
    for (GrassAndPosition& tuft : smallGrass_) {
        // Each small tuft's anchor is relative to the main tuft's centre and is turned with the
        // segment by GetWorldPoint; all small tufts share one angle.
        tuft.Grass->SetPosition(ToView(segment_.GetWorldPoint(tuft.AnchorOffset + centre)));
        tuft.Grass->SetRotation(smallRotation);
    }
    for (FlyController& fly : flies_) {
        fly.Update(dt);
    }
}

void GrassController::UpdateGrassRotation(float dt) {
    const float wind = game_.Wind().GetWind(wind_.WindPlace);
    // A wind of 0 leans at MinAngle and a wind of 1 at MaxAngle, on top of the body's angle and
    // this tuft's own lean.
    const float base = segment_.BodyAngle() + wind_.MinAngle + wind * wind_.AngleRange + angleOffset_;
    float mainTarget = base;
    float smallTarget = base;
    // After five updates without a press the presser is let go before it can bend this update.
    if (untouchedUpdates_ >= TouchMemory) {
        touchingObject_ = nullptr;
    }
    if (touchingObject_ != nullptr) {
        // Trace with the ordinary look: a press at +0.5 gives side +1.33 and d = -0.83. Since
        // d/side < 0 and |d| < 2.67, bend = -30 degrees x -0.42, about 12.5 degrees, so the main
        // target is +18.8 and the small target +25. A press at +2 gives d = +0.67 and lets go.
        const float d = touchOffset_ - touchSide_;
        // Bends only while the presser is between its own side and the far end of the window.
        if (d / touchSide_ <= 0 && std::fabs(d) < TouchWindow) {
            // For a negative side d is positive and the min caps the bend at one BendAngle; for a
            // positive side d <= 0, so d x 0.5 is used as it is.
            const float bend = -look_.BendAngle * std::min(1.0f, d * 0.5f);
            mainTarget = base + 1.5f * bend;
            smallTarget = base + 2 * bend;
        } else {
            touchingObject_ = nullptr;
        }
    }
    // Turn rates are degrees per 1/30 s: at dt 1/30 with the ordinary look the main tuft steps 1
    // degree (2.5 while pressed) and the small ones 1 (4 while pressed).
    const float t = dt * 30;
    const float smallFactor = (touchedThisUpdate_ ? 4.0f : 1.0f) * look_.StepScale;
    const float mainFactor = (touchedThisUpdate_ ? 2.5f : 1.0f) * look_.StepScale;
    // smallGrassAngle_ is kept in degrees, while the main tuft's angle lives in its particle as
    // radians.
    smallGrassAngle_ = Maths::StepTo(smallGrassAngle_, ToDegrees(smallTarget), t * smallFactor);
    grass_->SetRotation(
        ToRadians(Maths::StepTo(ToDegrees(grass_->Rotation()), ToDegrees(mainTarget), t * mainFactor)));
    // Cleared here, so a press quickens only one update's step.
    touchedThisUpdate_ = false;
}

void GrassController::OnTouchWith(float distance, const void* toucher) {
    ScareFlyes(distance);
    // A new presser takes over only when none is held, or when it is nearer than the held one's
    // last offset; the side is fixed at the moment the presser is taken.
    if (touchingObject_ == nullptr ||
        (toucher != touchingObject_ && std::fabs(touchOffset_) > std::fabs(distance))) {
        touchSide_ = Maths::Sign(distance) * TouchSideScale;
        touchingObject_ = toucher;
    }
    // Only the held presser moves the offset and resets the untouched count; other pressers still
    // set touchedThisUpdate_, which quickens the step.
    if (toucher == touchingObject_) {
        touchOffset_ = distance;
        untouchedUpdates_ = 0;
    }
    touchedThisUpdate_ = true;
}

void GrassController::ScareFlyes(float direction) {
    if (std::fabs(direction) < 0.0001f) {
        // A press almost at the centre picks a random side to flee from.
        direction = NextFloat() > 0.5f ? 1.0f : -1.0f;
    }
    const int away = -static_cast<int>(Maths::Sign(direction));
    for (FlyController& fly : flies_) {
        // Flies already flying keep their direction, but every fly gets a new flight time.
        if (fly.FlightDirection() == 0) {
            fly.SetFlightDirection(away);
        }
        fly.SetFlightTime(NextFloat() * 2 + 0.5f);
    }
}

}  // namespace Velvane::Content::Effects
