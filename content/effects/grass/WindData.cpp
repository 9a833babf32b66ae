/*
 * Draws one grass tuft's lean range and wind place.
 */
#include "content/effects/grass/WindData.h"

#include "content/effects/RandomDraw.h"
#include "engine/util/Maths.h"

namespace Velvane::Content::Effects {

WindData::WindData(float amplitude) {
    MinAngle = -amplitude + NextFloat() * amplitude;
    MaxAngle = NextFloat() * amplitude;
    // Lies between 0 and twice the amplitude: with 30 degrees, a min of -10 and a max of 20 give a
    // 30-degree range.
    AngleRange = MaxAngle - MinAngle;
    WindPlace = NextFloat() * 1.4f - 0.7f;
}

}  // namespace Velvane::Content::Effects
