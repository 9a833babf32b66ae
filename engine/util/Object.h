#pragma once

#include <string>

namespace Pelmora2D {

// The root of the engine's object types: anything a tween may target or a log may name.
class Object {
public:
    virtual ~Object() = default;
    // The run-time type's own name by default ("Sprite"), without namespaces.
    virtual std::string ToString() const;
};

// The unqualified name of an object's run-time type ("Node", "Sprite").
std::string TypeNameOf(const Object& object);

}  // namespace Pelmora2D
