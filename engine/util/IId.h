#pragma once

#include <string>

namespace Pelmora2D {

// An object that knows its own identifier. Generated clips answer with their art path, so a
// sprite made without data can still find its picture again by that name.
class IId {
public:
    virtual std::string Id() const = 0;

    virtual ~IId() = default;
};

}  // namespace Pelmora2D
