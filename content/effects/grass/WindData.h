#pragma once

namespace Velvane::Content::Effects {

// How one grass tuft answers the wind: it leans between MinAngle (no wind) and MaxAngle (full
// wind), radians, and reads the wind at its own place of the wave.
struct WindData {
    float MinAngle = 0;
    float MaxAngle = 0;
    float WindPlace = 0;
    float AngleRange = 0;

    WindData() = default;
    // Draws MinAngle in [-amplitude, 0), MaxAngle in [0, amplitude) and WindPlace in [-0.7, 0.7),
    // in that order, from the shared random generator.
    explicit WindData(float amplitude);
};

}  // namespace Velvane::Content::Effects
