/*
 * Hands out one shared no-op logger and one factory, each made on first call; the factory returns
 * that same logger for every category.
 */
#include "engine/diagnostics/NullLoggerFactory.h"

namespace Pelmora2D::Diagnostics {

std::shared_ptr<NullLogger> NullLogger::Instance() {
    static const auto instance = std::make_shared<NullLogger>();
    return instance;
}

std::shared_ptr<NullLoggerFactory> NullLoggerFactory::Instance() {
    static const auto instance = std::make_shared<NullLoggerFactory>();
    return instance;
}

std::shared_ptr<ILogger> NullLoggerFactory::CreateLogger(std::string_view) {
    return NullLogger::Instance();
}

}  // namespace Pelmora2D::Diagnostics
