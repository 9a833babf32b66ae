#pragma once

#include "engine/util/Exceptions.h"

namespace Pelmora2D::Content {

// Memory ran out while loading content; thrown nested over the original std::bad_alloc.
class InsufficientMemoryException : public Exception {
public:
    using Exception::Exception;
    std::string_view TypeName() const noexcept override { return "InsufficientMemoryException"; }
};

}  // namespace Pelmora2D::Content
