#include "gameplay/ground/PlasticineBodyClip.h"

#include <algorithm>
#include <string>

#include "content/level/Hashtable.h"
#include "engine/input/Touch.h"
#include "engine/util/Exceptions.h"
#include "gameplay/ground/DraggingItem.h"
#include "gameplay/ground/PlasticineConstants.h"
#include "gameplay/ground/PlasticineItem.h"
#include "gameplay/ground/PlasticineOutlineSprite.h"
#include "gameplay/ground/PlasticinePartBodyClip.h"
#include "gameplay/ground/PlasticineUtil.h"
#include "gameplay/ground/SurfaceCreator.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;
using Pelmora2D::Input::Touch;

namespace {

// Parts on each side whose grass is scared off by a new drag.
constexpr int kScaredSide = 2;

}  // namespace

PlasticineBodyClip::PlasticineBodyClip(LevelBuilderBase& builder, std::span<const Vector2> points, NodePtr clip,
                                       std::shared_ptr<Content::Hashtable> config)
    : VelvaneBodyClip(builder, BodyHandle(), std::move(clip), std::move(config)) {
    CheckOutline(points, Config());
    VelvaneGame& game = Game();
    fillSprite_ = Pelmora2D::Visual::Node::Create<PlasticineOutlineSprite>(
        game.IsWhite() ? PlasticineConstants::WhiteGroundColor : Pelmora2D::Graphics::Color::Black());
    Create(points);
    // Joins the play screen only once it is whole, so a failed build leaves nothing behind there.
    game.Grounds().push_back(this);
    std::vector<Vector2> surface;
    surface.reserve(items_.size());
    for (const auto& item : items_) {
        surface.push_back(item->GetSurfaceCenter());
    }
    fillSprite_->Build(surface);
    game.LevelLayer()->AddChild(fillSprite_, 0);
    firstItem_->Part().SetRestartOwner(true);
    dirty_ = false;
}

PlasticineBodyClip::~PlasticineBodyClip() = default;

void PlasticineBodyClip::CheckOutline(std::span<const Vector2> points, const Content::Hashtable& config) {
    std::vector<Vector2> distinct;
    for (Vector2 point : points) {
        if (std::find(distinct.begin(), distinct.end(), point) == distinct.end()) {
            distinct.push_back(point);
        }
        if (distinct.size() >= 3) {
            return;
        }
    }
    const std::string name = ItemValues::FindText(config, "id").value_or("");
    throw Pelmora2D::InvalidDataException("The ground item" + (name.empty() ? std::string() : " '" + name + "'") +
                                          " has " + std::to_string(distinct.size()) +
                                          " distinct outline points; it needs at least 3.");
}

void PlasticineBodyClip::Create(std::span<const Vector2> points) {
    firstItem_ = &SurfaceCreator::CreateParentPointsMaxWidth(LevelBuilder(), *this, points, MaxPartWidth,
                                                             leftmostItem_, items_);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i]->Part().SetIndexInRing(static_cast<int>(i));
    }
}

PlasticinePartBodyClip& PlasticineBodyClip::Part(std::size_t indexInRing) const {
    return items_.at(indexInRing)->Part();
}

// ---- drags ----

bool PlasticineBodyClip::StartDragItemTouch(PlasticineItem& item, Touch& touch) {
    for (int direction : {-1, 1}) {
        PlasticineItem* side = &item;
        for (int i = 0; i < DraggingItem::SideCount; ++i) {
            side = direction < 0 ? side->Previous : side->Next;
            if (side->Part().Held()) {
                return false;
            }
        }
    }
    item.Part().ScareFlyes(0);
    for (int direction : {1, -1}) {
        PlasticineItem* side = &item;
        for (int i = 0; i < kScaredSide; ++i) {
            side = direction < 0 ? side->Previous : side->Next;
            side->Part().ScareFlyes(0);
        }
    }
    auto drag = std::make_shared<DraggingItem>(LevelBuilder(), item, touch);
    auto held = std::find_if(drags_.begin(), drags_.end(), [&touch](const Drag& d) { return d.first == &touch; });
    if (held != drags_.end()) {
        held->second = std::move(drag);
    } else {
        drags_.emplace_back(&touch, std::move(drag));
    }
    return true;
}

bool PlasticineBodyClip::TouchMove(Touch& touch) {
    auto held = std::find_if(drags_.begin(), drags_.end(), [&touch](const Drag& d) { return d.first == &touch; });
    if (held != drags_.end()) {
        // The drag may end itself (a finger that strayed): this copy keeps it whole until it returns.
        const std::shared_ptr<DraggingItem> drag = held->second;
        if (drag->Update()) {
            dirty_ = true;
        }
    }
    timeSinceLastMove_ = 0;
    return true;
}

void PlasticineBodyClip::StopDragTouch(Touch& touch) {
    auto held = std::find_if(drags_.begin(), drags_.end(), [&touch](const Drag& d) { return d.first == &touch; });
    if (held == drags_.end()) {
        return;
    }
    const std::shared_ptr<DraggingItem> drag = std::move(held->second);
    drags_.erase(held);
    drag->SetDragging(false);
}

const DraggingItem* PlasticineBodyClip::DragOf(const Touch& touch) const noexcept {
    auto held = std::find_if(drags_.begin(), drags_.end(), [&touch](const Drag& d) { return d.first == &touch; });
    return held != drags_.end() ? held->second.get() : nullptr;
}

// ---- the frame ----

void PlasticineBodyClip::UpdateGraphics(float dt) {
    timeSinceLastMove_ += dt;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        PlasticinePartBodyClip& part = items_[i]->Part();
        if (part.Dirty()) {
            fillSprite_->SetPoint(i, items_[i]->GetSurfaceCenter());
            part.ClearDirty();
        }
    }
    dirty_ = false;
}

void PlasticineBodyClip::Restart() {
    PlasticineItem* item = firstItem_;
    do {
        PlasticinePartBodyClip& part = item->Part();
        part.SetTargetPositionAngle(part.RestPosition(), part.RestAngle());
        item = item->Next;
    } while (item != firstItem_);
}

}  // namespace Velvane::Gameplay
