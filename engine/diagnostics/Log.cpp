#include "engine/diagnostics/Log.h"

#include <utility>

#include "engine/diagnostics/NullLoggerFactory.h"

namespace Pelmora2D::Diagnostics {

namespace {

// A handed-out logger owns this pair, so the factory (and the sinks it owns) outlives every logger
// it made, whatever is installed later.
struct FactoryLogger {
    std::shared_ptr<ILoggerFactory> Factory;
    std::shared_ptr<ILogger> Logger;
};

std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<Log::State>& CurrentSlot() {
    static std::shared_ptr<Log::State> state = Log::NewState(nullptr);
    return state;
}

}  // namespace

Log::State::State(std::shared_ptr<ILoggerFactory> factory)
    : factory_(factory ? std::move(factory) : NullLoggerFactory::Instance()) {}

std::shared_ptr<ILogger> Log::State::For(std::string_view category) {
    std::lock_guard lock(mutex_);
    auto found = loggers_.find(category);
    if (found != loggers_.end()) {
        return found->second;
    }
    auto pair = std::make_shared<FactoryLogger>();
    pair->Factory = factory_;
    pair->Logger = factory_->CreateLogger(category);
    if (!pair->Logger) {
        pair->Logger = NullLogger::Instance();
    }
    std::shared_ptr<ILogger> logger(pair, pair->Logger.get());
    loggers_.emplace(std::string(category), logger);
    return logger;
}

void Log::SetFactory(std::shared_ptr<ILoggerFactory> factory) {
    auto state = NewState(std::move(factory));
    std::shared_ptr<State> previous;
    {
        std::lock_guard lock(CurrentMutex());
        previous = std::exchange(CurrentSlot(), std::move(state));
    }
    // previous (and with it perhaps the old factory) is released outside the lock.
}

std::shared_ptr<ILoggerFactory> Log::Factory() {
    return Current()->Factory();
}

std::shared_ptr<ILogger> Log::For(std::string_view category) {
    return Current()->For(category);
}

std::shared_ptr<Log::State> Log::NewState(std::shared_ptr<ILoggerFactory> factory) {
    return std::make_shared<State>(std::move(factory));
}

std::shared_ptr<Log::State> Log::Current() {
    std::lock_guard lock(CurrentMutex());
    return CurrentSlot();
}

}  // namespace Pelmora2D::Diagnostics
