#pragma once

namespace Pelmora2D::Sound {

// A song prepared for playing by an audio back-end (streamed while it plays). The facade only
// passes it back to the back-end that made it.
class ISong {
public:
    virtual ~ISong() = default;
};

}  // namespace Pelmora2D::Sound
