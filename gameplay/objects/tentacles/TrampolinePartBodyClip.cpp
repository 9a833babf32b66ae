#include "gameplay/objects/tentacles/TrampolinePartBodyClip.h"

namespace Velvane::Gameplay {

TrampolinePartBodyClip::TrampolinePartBodyClip(LevelBuilderBase& builder, BodyHandle body)
    : VelvaneBodyClip(builder, std::move(body), nullptr, nullptr) {}

}  // namespace Velvane::Gameplay
