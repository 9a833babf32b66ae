#pragma once

namespace Velvane::Gameplay {

class BodyHandle;
class JointHandle;

// An object that keeps a body or a joint of the world (a rope's anchor, a sticky body's followed
// body, a spring's held body) and must hear when it goes. It is told once, as soon as the
// destruction is asked for (also when the destruction itself waits in the world's queue, and for
// joints that go with their body). The handle it receives is already invalid, but still answers the
// body's last transform, so the holder can keep that as a fixed point.
class IHandleHolder {
public:
    virtual ~IHandleHolder() = default;

    virtual void BodyDestroyed(const BodyHandle& /*body*/) {}
    virtual void JointDestroyed(const JointHandle& /*joint*/) {}
};

}  // namespace Velvane::Gameplay
