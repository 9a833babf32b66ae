/*
 * Defines the two non-constexpr values: the derived green tail colour and the level count.
 */
#include "content/tables/VelvaneConstants.h"

#include "content/LevelTable.h"

namespace Velvane::Content {

VelvaneConstants::Color VelvaneConstants::GreenTailColor() noexcept {
    return GreenColor * 0.7f;
}

int VelvaneConstants::LevelsCount() {
    return LevelTable::LevelsCount();
}

}  // namespace Velvane::Content
