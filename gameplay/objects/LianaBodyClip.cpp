/*
 * Builds a vine's view on its LianaData. The constructor checks the data and hands its first body
 * to the base body clip. Initialize makes the band sprite on the whole data, adds it to the level
 * layer at layer -3 and wraps every inner body in a LianaPart. Each update then swings those parts
 * and rebuilds the band.
 */
#include "gameplay/objects/LianaBodyClip.h"

#include "content/effects/LianaSprite.h"
#include "content/effects/RandomDraw.h"
#include "content/level/Hashtable.h"
#include "engine/util/Exceptions.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/objects/LianaData.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Graphics::Color;

namespace {

constexpr int kVineLayer = -3;

// This runs inside the base-class initializer, so null data or data without bodies throws before
// Bodies.front() is read.
const std::shared_ptr<LianaData>& WithBodies(const std::shared_ptr<LianaData>& data) {
    if (!data) {
        throw Pelmora2D::ArgumentNullException("data");
    }
    if (data->Bodies.empty()) {
        throw Pelmora2D::ArgumentException("A vine needs at least one body.", "data");
    }
    return data;
}

}  // namespace

LianaBodyClip::LianaBodyClip(LevelBuilderBase& builder, std::shared_ptr<LianaData> data, NodePtr clip,
                             std::shared_ptr<Content::Hashtable> config)
    : VelvaneBodyClip(builder, WithBodies(data)->Bodies.front(), std::move(clip), std::move(config)),
      data_(std::move(data)) {}

void LianaBodyClip::Initialize() {
    VelvaneBodyClip::Initialize();
    Color color = Color::Black();
    if (const std::optional<std::int32_t> alpha = ItemValues::FindInt(Config(), "alpha")) {
        // Only the low byte of the alpha is kept; for example, 0x180 gives 0x80.
        color = Color(0, 0, 0, *alpha & 0xFF);
    }
    // A width was drawn for the band and never used: the draw stays, so the random sequence of the
    // level does not depend on it.
    static_cast<void>(Content::Effects::NextFloat());
    vineSprite_ = Pelmora2D::Visual::Node::Create<Content::Effects::LianaSprite>(*data_, color, 0.0f);
    SetClip(vineSprite_);
    Game().LevelLayer()->AddChild(vineSprite_, kVineLayer);
    const std::vector<BodyHandle>& bodies = data_->Bodies;
    // The condition i + 1 < size skips the last body, so one or two bodies make no parts. Each
    // part draws its random values after the unused width draw.
    for (std::size_t i = 1; i + 1 < bodies.size(); ++i) {
        parts_.emplace_back(bodies[i]);
    }
}

void LianaBodyClip::Update(float dt) {
    VelvaneBodyClip::Update(dt);
    for (LianaPart& part : parts_) {
        part.Update(dt);
    }
    // The band is rebuilt at every update from the bodies' current positions.
    vineSprite_->RecalculateVertices();
}

}  // namespace Velvane::Gameplay
