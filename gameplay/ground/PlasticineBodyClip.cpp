/*
 * Builds a deformable ground body and runs its drags and frame updates. The constructor checks the
 * outline, creates the ring of parts, joins the play screen and adds the fill, wide, optional
 * highlight and out borders. Drags are kept per touch in drags_: moves update them and mark the
 * body dirty, and a stop releases the held parts. Each frame, UpdateGraphics refreshes every
 * part's border and fill and fades the out border. Restart sends every part back toward its rest
 * pose.
 */
#include "gameplay/ground/PlasticineBodyClip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/effects/IPlayScreen.h"
#include "content/level/Hashtable.h"
#include "content/level/LevelRules.h"
#include "engine/input/Touch.h"
#include "engine/util/Exceptions.h"
#include "gameplay/ground/BlackPlasticineBorder.h"
#include "gameplay/ground/BlackPlasticineSprite.h"
#include "gameplay/ground/DraggingItem.h"
#include "gameplay/ground/GreenPlasticineBorder.h"
#include "gameplay/ground/NewFriendGroundBorder.h"
#include "gameplay/ground/NewFriendPlasticineBorder.h"
#include "gameplay/ground/PlasticineConstants.h"
#include "gameplay/ground/PlasticineHighliteBorder.h"
#include "gameplay/ground/PlasticineItem.h"
#include "gameplay/ground/PlasticinePartBodyClip.h"
#include "gameplay/ground/PlasticineUtil.h"
#include "gameplay/ground/PlasticineWideBorder.h"
#include "gameplay/ground/SurfaceCreator.h"
#include "gameplay/ground/WhitePlasticineSprite.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;
using Pelmora2D::Input::Touch;

namespace {

using Content::Effects::IPlayScreen;

// Parts on each side whose grass is scared off by a new drag.
constexpr int kScaredSide = 2;
// How far above the parts' box tops the out border runs, metres: the pull limit (a little more
// in the ten-level chapter, whose glow reaches out farther).
constexpr float kOutBorderHeight = 1.3333334f;
constexpr float kNewFriendOutBorderHeight = 1.4166667f;
// Border heights are measured from the box centre, so this is added to put them above the box top.
constexpr float kBoxHalfHeight = 0.41666666f;
// Layer of the out border in the level layer: behind the ground.
constexpr int kOutBorderLayer = -3;

}  // namespace

PlasticineBodyClip::PlasticineBodyClip(LevelBuilderBase& builder, std::span<const Vector2> points,
                                       NodePtr clip, std::shared_ptr<Content::Hashtable> config)
    : VelvaneBodyClip(builder, BodyHandle(), std::move(clip), std::move(config)) {
    // Runs before anything is created, so a bad outline throws before any sprite or part exists.
    CheckOutline(points, Config());
    VelvaneGame& game = Game();
    const int chapter = game.ChapterIndex();
    if (game.IsBlack()) {
        fillSprite_ = Pelmora2D::Visual::Node::Create<BlackPlasticineSprite>();
    } else if (game.IsWhite()) {
        fillSprite_ = Pelmora2D::Visual::Node::Create<WhitePlasticineSprite>();
    } else {
        fillSprite_ = Pelmora2D::Visual::Node::Create<PlasticineSprite>();
    }
    Create(points);
    // Joins the play screen only once it is whole, so a failed build leaves nothing behind there.
    game.Grounds().push_back(this);
    game.LevelLayer()->AddChild(fillSprite_, 0);
    firstItem_->Part().SetRestartOwner(true);
    // The glow border reads firstItem_, so it needs Create to have run already.
    if (chapter == IPlayScreen::ValentineChapterIndex) {
        wideBorder_ = Pelmora2D::Visual::Node::Create<NewFriendGroundBorder>(*firstItem_, game);
    } else {
        wideBorder_ = Pelmora2D::Visual::Node::Create<PlasticineWideBorder>();
    }
    game.LevelLayer()->AddChild(wideBorder_, 0);
    InitBorder(game);
    InitFillSprite();
    // The fourth-look and ten-level chapters get no highlight border; the check in UpdateGraphics
    // covers its absence.
    if (chapter != IPlayScreen::FourthLookChapterIndex && chapter != IPlayScreen::ValentineChapterIndex) {
        highlightBorder_ =
            Pelmora2D::Visual::Node::Create<PlasticineHighliteBorder>(*firstItem_, *wideBorder_);
        game.LevelLayer()->AddChild(highlightBorder_, 0);
    }
    // Setup counts as drawn, so the first frame starts clean.
    dirty_ = false;
    outBorder_ = CreateOutBorder(chapter == IPlayScreen::ValentineChapterIndex ? kNewFriendOutBorderHeight
                                                                               : kOutBorderHeight);
    game.LevelLayer()->AddChild(outBorder_, kOutBorderLayer);
}

PlasticineBodyClip::~PlasticineBodyClip() = default;

void PlasticineBodyClip::CheckOutline(std::span<const Vector2> points, const Content::Hashtable& config) {
    const std::string owner = "The " + Content::LevelRules::ItemName(config, std::nullopt);
    for (Vector2 point : points) {
        // Any non-finite coordinate throws, with a message naming the item.
        if (!std::isfinite(point.X) || !std::isfinite(point.Y)) {
            throw Pelmora2D::InvalidDataException(owner +
                                                  " has an outline point that is not a finite number.");
        }
    }
    // Three points of the welded outline, none within the weld distance of another, anywhere on the
    // ring: fewer make a ground of no area, one that only runs back and forth on itself.
    std::vector<Vector2> apart;
    // Keeps a welded point only if it lies at least WeldDistance from every point kept so far, and
    // returns once three are kept. The !(>=) form also counts a NaN length as near.
    for (Vector2 point : SurfaceCreator::WeldOutline(points)) {
        const bool near = std::any_of(apart.begin(), apart.end(), [point](Vector2 kept) {
            return !((point - kept).Length() >= SurfaceCreator::WeldDistance);
        });
        if (!near) {
            apart.push_back(point);
        }
        if (apart.size() >= 3) {
            return;
        }
    }
    // Reports how many points were kept (0, 1 or 2), using the singular for one.
    throw Pelmora2D::InvalidDataException(
        owner + " has " + std::to_string(apart.size()) + " distinct outline point" +
        (apart.size() == 1 ? "" : "s") + " once points closer than 0.005 m are welded; it needs at least 3.");
}

void PlasticineBodyClip::Create(std::span<const Vector2> points) {
    // Charges the builder for the part count worked out with the same MaxPartWidth used to create
    // them, naming the item.
    LevelBuilder().SpendParts(SurfaceCreator::CountParts(points, MaxPartWidth),
                              "The " + Content::LevelRules::ItemName(Config(), std::nullopt));
    // Returns the first part and fills leftmostItem_ and items_ in passing.
    firstItem_ = &SurfaceCreator::CreateParentPointsMaxWidth(LevelBuilder(), *this, points, MaxPartWidth,
                                                             leftmostItem_, items_);
}

// ---- drawing set-up ----

void PlasticineBodyClip::InitBorder(VelvaneGame& game) {
    PlasticineItem* item = firstItem_;
    int index = 0;
    do {
        item->Part().SetIndexInRing(index);
        // Part k gets wide-border slot 4k + 2, so part 2 gets slot 10. After the loop, index holds
        // the part count, which sizes the border.
        item->Part().SetWideBorder(*wideBorder_, 4 * index + 2);
        ++index;
        item = item->Next;
    } while (item != firstItem_);
    // Stays transparent except in the black and white looks, which use their no-alpha colours.
    Pelmora2D::Graphics::Color out = Pelmora2D::Graphics::Color::Transparent();
    if (game.IsBlack()) {
        out = PlasticineConstants::BlackBorderColorNoAlpha;
    } else if (game.IsWhite()) {
        out = PlasticineConstants::WhiteGroundColorNoAlpha;
    }
    wideBorder_->SetSizeBorderColorBorderOutColor(index, fillSprite_->Color(), out);
}

void PlasticineBodyClip::InitFillSprite() {
    // The strip zigzags across the ring from the leftmost part, taking every other pair of parts
    // (one on each side), and ends at the pair or the part where the two sides meet. Rings are at
    // least three parts long; the step count bounds the walk whatever the ring.
    PlasticineItem* a = leftmostItem_->Next;
    PlasticineItem* b = leftmostItem_->Previous;
    int counter = 0;
    for (std::size_t k = 0; k < items_.size(); ++k) {
        if (k % 2 == 0) {
            InitFillSpriteVertices(*a, *b, counter);
        }
        a = a->Next;
        b = b->Previous;
        if (a == b) {
            a->Part().SetFillSprite(*fillSprite_, counter);
            ++counter;
            break;
        }
        if (a->Next == b) {
            InitFillSpriteVertices(*a, *b, counter);
            break;
        }
    }
    fillSprite_->InitVertices(counter);
}

void PlasticineBodyClip::InitFillSpriteVertices(PlasticineItem& a, PlasticineItem& b, int& counter) {
    // Gives a and b two consecutive slots and moves the counter past both.
    a.Part().SetFillSprite(*fillSprite_, counter);
    b.Part().SetFillSprite(*fillSprite_, counter + 1);
    counter += 2;
}

void PlasticineBodyClip::GetBorderVerticesOffset(std::vector<Vector2>& points, float height) const {
    const PlasticineItem* item = firstItem_;
    do {
        const PlasticinePartBodyClip& part = item->Part();
        // Adds one point per part, in ring order, at the part's centre x and `height` above its
        // box top, in level pixels.
        points.push_back(
            Box2DConfig::ToDesignUnits(part.GetWorldPoint({part.Width() / 2, height + kBoxHalfHeight})));
        item = item->Next;
    } while (item != firstItem_);
}

std::shared_ptr<PlasticineBorder> PlasticineBodyClip::CreateOutBorder(float height) const {
    std::vector<Vector2> points;
    points.reserve(items_.size());
    GetBorderVerticesOffset(points, height);
    const VelvaneGame& game = Game();
    const int chapter = game.ChapterIndex();
    // The ten-level chapter is checked before the black look, and the black look before the last
    // chapter.
    if (chapter == IPlayScreen::ValentineChapterIndex) {
        return Pelmora2D::Visual::Node::Create<NewFriendPlasticineBorder>(points);
    }
    if (game.IsBlack()) {
        return Pelmora2D::Visual::Node::Create<BlackPlasticineBorder>(points);
    }
    if (chapter == IPlayScreen::LastChapterIndex) {
        return Pelmora2D::Visual::Node::Create<GreenPlasticineBorder>(points);
    }
    return Pelmora2D::Visual::Node::Create<PlasticineBorder>(points);
}

PlasticinePartBodyClip& PlasticineBodyClip::Part(std::size_t indexInRing) const {
    // at throws for an index past the ring.
    return items_.at(indexInRing)->Part();
}

// ---- drags ----

bool PlasticineBodyClip::StartDragItemTouch(PlasticineItem& item, Touch& touch) {
    // Refuses the drag when any of the seven parts on either side is already held.
    for (int direction : {-1, 1}) {
        PlasticineItem* side = &item;
        for (int i = 0; i < DraggingItem::SideCount; ++i) {
            side = direction < 0 ? side->Previous : side->Next;
            if (side->Part().Held()) {
                return false;
            }
        }
    }
    // Scares the flies on the touched part and on two parts on each side.
    item.Part().ScareFlyes(0);
    for (int direction : {1, -1}) {
        PlasticineItem* side = &item;
        for (int i = 0; i < kScaredSide; ++i) {
            side = direction < 0 ? side->Previous : side->Next;
            side->Part().ScareFlyes(0);
        }
    }
    // A touch already listed gets its drag replaced; otherwise a new entry is appended.
    auto drag = std::make_shared<DraggingItem>(LevelBuilder(), item, touch);
    auto held =
        std::find_if(drags_.begin(), drags_.end(), [&touch](const Drag& d) { return d.first == &touch; });
    if (held != drags_.end()) {
        held->second = std::move(drag);
    } else {
        drags_.emplace_back(&touch, std::move(drag));
    }
    return true;
}

bool PlasticineBodyClip::TouchMove(Touch& touch) {
    auto held =
        std::find_if(drags_.begin(), drags_.end(), [&touch](const Drag& d) { return d.first == &touch; });
    if (held != drags_.end()) {
        // The drag may end itself (a finger that strayed): this copy keeps it whole until it returns.
        const std::shared_ptr<DraggingItem> drag = held->second;
        if (drag->Update()) {
            dirty_ = true;
        }
    }
    // Any move resets the timer, even one with no drag, which keeps the out border shown; the move
    // always counts as handled.
    timeSinceLastMove_ = 0;
    return true;
}

void PlasticineBodyClip::StopDragTouch(Touch& touch) {
    auto held =
        std::find_if(drags_.begin(), drags_.end(), [&touch](const Drag& d) { return d.first == &touch; });
    if (held == drags_.end()) {
        return;
    }
    // The entry is taken out of drags_ before the release, and this local keeps the drag alive
    // through SetDragging.
    const std::shared_ptr<DraggingItem> drag = std::move(held->second);
    drags_.erase(held);
    drag->SetDragging(false);
}

const DraggingItem* PlasticineBodyClip::DragOf(const Touch& touch) const noexcept {
    auto held =
        std::find_if(drags_.begin(), drags_.end(), [&touch](const Drag& d) { return d.first == &touch; });
    // The pointer stays valid only while the touch's entry remains in drags_.
    return held != drags_.end() ? held->second.get() : nullptr;
}

// ---- the frame ----

void PlasticineBodyClip::UpdateGraphics(float dt) {
    // Order: out-border fade, each part's border and fill, highlight, then the dirty flag is
    // cleared.
    UpdateOutBorderAlpha(dt);
    for (const auto& item : items_) {
        item->Part().UpdateWideBorderAndFill();
    }
    if (highlightBorder_) {
        highlightBorder_->Update(dt);
    }
    dirty_ = false;
}

void PlasticineBodyClip::UpdateOutBorderAlpha(float dt) {
    // The target is OutBorderAlpha within OutBorderTime of the last move and 0 after it. The alpha
    // moves one step toward it, or jumps there once within a step.
    const float target = timeSinceLastMove_ < OutBorderTime ? static_cast<float>(OutBorderAlpha) : 0.0f;
    timeSinceLastMove_ += dt;
    const int alpha = outBorder_->Alpha();
    float next = target;
    if (std::fabs(target - static_cast<float>(alpha)) > OutBorderAlphaStep) {
        next = static_cast<float>(alpha) +
               (target > static_cast<float>(alpha) ? OutBorderAlphaStep : -OutBorderAlphaStep);
    }
    const int changed = static_cast<int>(next);
    // Truncates to an integer alpha and rebuilds the border's colours only when that integer
    // changes.
    if (changed != alpha) {
        outBorder_->SetAlpha(changed);
        outBorder_->CreateColors();
    }
}

void PlasticineBodyClip::Restart() {
    PlasticineItem* item = firstItem_;
    do {
        PlasticinePartBodyClip& part = item->Part();
        // Only sets targets: every part is sent back toward its rest pose, and drags_ is left
        // untouched.
        part.SetTargetPositionAngle(part.RestPosition(), part.RestAngle());
        item = item->Next;
    } while (item != firstItem_);
}

}  // namespace Velvane::Gameplay
