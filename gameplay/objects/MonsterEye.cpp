/*
 * Drives a monster eye that follows a position provider picked from the play screen and opens and
 * closes with animations. Initialize schedules the first pick 0.1 seconds ahead and registers the
 * eye as a position listener. Each pick schedules the next one 3 to 15 seconds later under a tag,
 * and ProviderAdded and ProviderRemove can pick early. Update aims the eyeball at the override
 * target, or else at the picked provider, measured from the eye's position in level metres. A
 * close is finished by an animation-end handler, which reopens the eye if it was opened again
 * meanwhile.
 */
#include "gameplay/objects/MonsterEye.h"

#include <algorithm>
#include <string>

#include "content/catalog/ClipCatalog.h"
#include "content/effects/RandomDraw.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/util/Exceptions.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/VisualState.h"
#include "gameplay/IVectorPositionProvider.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Content::Effects::NextFloat;
using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;

namespace {

// These are the animations that MonsterAnimations returns. The open and close animations are
// played by SetOpen.
const MonsterEye::EyeAnimation kMonsterAnimations[] = {
    {"McEyeBlinkMonster", std::nullopt, false, false},
    {"McEyeBlinkOneTimeMonster", std::nullopt, false, false},
};
const MonsterEye::EyeAnimation kOpenAnimation{"McEyeOpenMonster", std::nullopt, false, false};
const MonsterEye::EyeAnimation kCloseAnimation{"McEyeCloseMonster", std::nullopt, false, false};

// The first provider is chosen this long after the eye is made, seconds.
constexpr float kFirstChoiceDelay = 0.1f;

NodePtr CatalogSprite(const std::string& name) {
    NodePtr clip = Content::ClipCatalog::Create(name);
    // Any catalog clip that is not a sprite throws, and the message names the clip.
    if (!std::dynamic_pointer_cast<Pelmora2D::Visual::Sprite>(clip)) {
        throw Pelmora2D::InvalidCastException("Unable to cast the clip of '" + name + "' to type 'Sprite'.");
    }
    return clip;
}

}  // namespace

MonsterEye::MonsterEye(VelvaneGame* game, bool open, Vector2 position)
    : RandomAnimationEye(game), playScreen_(game), open_(open), eyePosition_(position) {
    // A weak handle on the game lets LeavePlayScreen tell whether the game, and with it the
    // listener list, still exists.
    if (game != nullptr) {
        playScreenLife_ = game->weak_from_this();
    }
}

MonsterEye::~MonsterEye() {
    // If DisposeCore has already removed the eye, LeavePlayScreen returns at once, so the list is
    // changed at most once.
    LeavePlayScreen();
}

std::span<const MonsterEye::EyeAnimation> MonsterEye::MonsterAnimations() {
    return kMonsterAnimations;
}

void MonsterEye::Initialize() {
    RandomAnimationEye::Initialize();
    // The handler is kept in a member so that the same object can be both added and removed.
    closeEndHandler_ = Pelmora2D::Action::Bind<&MonsterEye::OnCloseEnd>(this);
    // A new eye is shown and not open yet: opening it only marks it open, and closing it changes
    // nothing, so no animation plays here.
    SetVisible(open_);
    Pelmora2D::Effects::TweeningExtensions::Schedule(*this, kFirstChoiceDelay,
                                                     [this](Node&) { ChangePositionProvider(); });
    if (playScreen_ != nullptr) {
        // The list holds a raw pointer, which LeavePlayScreen erases before the eye goes away.
        playScreen_->PositionListeners().push_back(this);
        listening_ = true;
    }
}

void MonsterEye::CreateDefaultView() {
    const VelvaneGame* game = playScreen_;
    defaultEye_ = CatalogSprite(BlackEye() ? "McEyeMonsterBlack" : "McEyeMonster");
    std::string ball = "McEyeBallMonster";
    if (game != nullptr) {
        // Without a game the plain eyeball name stands. Otherwise the game's Choose picks one of
        // the five names.
        ball = game->Choose<std::string>("McEyeBallMonster", "McEyeBallMonsterBlack", "McEyeBallMonsterWhite",
                                         "McEyeBallMonster", "McEyeBallMonster_6");
    }
    defaultEyeBall_ = CatalogSprite(ball);
}

void MonsterEye::DisposeCore(bool disposing) {
    if (disposing) {
        LeavePlayScreen();
    }
    RandomAnimationEye::DisposeCore(disposing);
}

void MonsterEye::LeavePlayScreen() {
    if (!listening_) {
        return;
    }
    listening_ = false;
    // If the game is already gone, nothing is erased; listening_ is cleared either way.
    if (playScreenLife_.lock()) {
        std::erase(playScreen_->PositionListeners(), static_cast<IPositionDepedent*>(this));
    }
}

void MonsterEye::SetOpen(bool value) {
    if (value == open_) {
        return;
    }
    open_ = value;
    if (value) {
        // If the eye is still visible, its close animation is still running. Only open_ changes
        // here, and OnCloseEnd reopens the eye.
        if (Visible()) {
            return;
        }
        // The handler is dropped before the open animation starts, so the end of that animation
        // cannot run OnCloseEnd.
        AnimationEndEvent().RemoveListener(closeEndHandler_);
        PlayAnimation(kOpenAnimation, true);
        SetVisible(true);
    } else if (Visible()) {
        PlayAnimation(kCloseAnimation, true);
        // The eye is hidden only when the close animation ends, in OnCloseEnd.
        AnimationEndEvent().AddListener(closeEndHandler_);
    }
}

void MonsterEye::OnCloseEnd() {
    AnimationEndEvent().RemoveListener(closeEndHandler_);
    SetVisible(false);
    if (open_) {
        // Reopened while closing: open the hidden eye again, with its animation.
        SetOpen(false);
        SetOpen(true);
    }
}

void MonsterEye::ChangePositionProvider() {
    if (playScreen_ != nullptr) {
        // Without a game the old provider stays, but the next pick is still scheduled.
        positionProvider_ = playScreen_->GetRandomPositionProvider();
    }
    // Deferred to the next update: this may run from a timer of the eye's own tweener, which cannot
    // stop its tweens while it runs them.
    CallLater([this](Node&) { ScheduleChangePositionProvider(); });
}

void MonsterEye::ScheduleChangePositionProvider() {
    // Stopping the tag first leaves at most one pending pick, even after an early pick from
    // ProviderAdded or ProviderRemove.
    Tweener().Stop(ChangeProviderTag);
    // For example, a draw of 0.5 gives 3 + 6 = 9 seconds, and the full range is 3 to 15 seconds.
    const float delay = 3 + 12 * NextFloat();
    Tweener().Start(delay, ChangeProviderTag).OnComplete(Pelmora2D::Action([this] { ChangePositionProvider(); }));
}

void MonsterEye::ProviderAdded(IVectorPositionProvider* /*provider*/) {
    // A draw below 0.5 makes the eye turn to a new pick.
    if (NextFloat() < 0.5f) {
        ChangePositionProvider();
    }
}

void MonsterEye::ProviderRemove(IVectorPositionProvider* provider) {
    // Only losing the provider the eye is following forces a new pick; the override target is not
    // checked here.
    if (provider == positionProvider_) {
        ChangePositionProvider();
    }
}

void MonsterEye::RefreshEyePosition() {
    const Node& layer = *playScreen_->LevelLayer();
    if (Root() == nullptr || layer.Root() == nullptr) {
        return;  // off stage there is no place to measure: the last position stays
    }
    // The parents' transforms are brought up to date so that the matrix below belongs to this
    // frame.
    RefreshParentTransformations();
    // The eye's origin goes through the world matrix to global coordinates, then into level-layer
    // space, then into metres.
    const Vector2 origin = GetVisualState()->Matrix.Transform(Vector2{0, 0});
    eyePosition_ = Box2DConfig::ToMetres(playScreen_->LevelLayer()->GlobalToLocal(origin, true));
}

void MonsterEye::Update(float dt) {
    IVectorPositionProvider* target = overrideTarget_ != nullptr ? overrideTarget_ : positionProvider_;
    if (followTarget_ && target != nullptr) {
        if (playScreen_ != nullptr) {
            RefreshEyePosition();
        }
        const Vector2 d = target->PositionVec() - eyePosition_;
        // A target at half of FullLookDistance makes the eye look half as far aside, and a target
        // at or beyond that distance makes it look fully aside.
        SetLook(Pelmora2D::VectorUtil::Atan2(d) - angleOffset_,
                std::clamp(d.Length() / FullLookDistance, 0.0f, 1.0f));
    }
    RandomAnimationEye::Update(dt);
    // This runs after the base update has placed the eyeball, and moves the eye clip half as far
    // as the eyeball.
    EyeClip()->SetPosition(EyeBallClip()->Position() * 0.5f);
}

}  // namespace Velvane::Gameplay
