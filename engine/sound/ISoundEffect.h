#pragma once

namespace Pelmora2D::Sound {

// A sound effect loaded completely by an audio back-end, ready to start at once. The facade only
// passes it back to the back-end that made it.
class ISoundEffect {
public:
    virtual ~ISoundEffect() = default;
};

}  // namespace Pelmora2D::Sound
