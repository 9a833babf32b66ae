#pragma once

#include <memory>
#include <string_view>

#include "engine/diagnostics/ILogger.h"

namespace Pelmora2D::Diagnostics {

// Makes the logger of a category ("Velvane.Content"). The facade caches what it returns, so a
// factory is asked once per category and state; it must not log through the facade while doing so.
class ILoggerFactory {
public:
    virtual ~ILoggerFactory() = default;
    virtual std::shared_ptr<ILogger> CreateLogger(std::string_view category) = 0;
};

}  // namespace Pelmora2D::Diagnostics
