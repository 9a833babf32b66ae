#pragma once

namespace Pelmora2D::Input {
class Touch;
}

namespace Pelmora2D::Visual {

class AnchorNode;

// What the touch events of an anchored node carry: the touch and the node it was reported to, so
// one handler can serve several nodes without capturing each of them.
struct NodeTouch {
    Input::Touch* Touch = nullptr;
    AnchorNode* Node = nullptr;
};

}  // namespace Pelmora2D::Visual
