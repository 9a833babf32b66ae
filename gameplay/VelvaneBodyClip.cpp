#include "gameplay/VelvaneBodyClip.h"

#include "engine/util/Exceptions.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

namespace {

VelvaneLevelBuilder& AsVelvaneBuilder(LevelBuilderBase& builder) {
    auto* velvane = dynamic_cast<VelvaneLevelBuilder*>(&builder);
    if (velvane == nullptr) {
        throw Pelmora2D::InvalidCastException(
            "Unable to cast object of type 'LevelBuilderBase' to type 'VelvaneLevelBuilder'.");
    }
    return *velvane;
}

}  // namespace

VelvaneBodyClip::VelvaneBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                                 std::shared_ptr<Content::Hashtable> config)
    : BodyClip(builder, std::move(body), std::move(clip), std::move(config)),
      levelBuilder_(AsVelvaneBuilder(builder)),
      game_(levelBuilder_.Game()) {}

float VelvaneBodyClip::TouchDistance(Pelmora2D::Vector2 point) {
    return (PositionVec() - point).Length();
}

}  // namespace Velvane::Gameplay
