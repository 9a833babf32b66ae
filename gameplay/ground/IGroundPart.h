#pragma once

namespace Velvane::Gameplay {

// What a part body of the deformable ground is to the objects that roll over it: the hero times
// its contact with ground parts (its fast-rolling achievement).
class IGroundPart {
public:
    virtual ~IGroundPart() = default;
};

}  // namespace Velvane::Gameplay
