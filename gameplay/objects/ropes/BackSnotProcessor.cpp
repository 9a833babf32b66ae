#include "gameplay/objects/ropes/BackSnotProcessor.h"

namespace Velvane::Gameplay {

float BackSnotProcessor::GetDensityTotal(int /*index*/, int /*total*/) const {
    return 0.3f;
}

}  // namespace Velvane::Gameplay
