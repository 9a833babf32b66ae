#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/diagnostics/ILogger.h"
#include "engine/diagnostics/ILoggerFactory.h"

// The one logging facade of the program. The host installs its factory at start-up and puts the
// null factory back at exit; everything logs through the logger of its category.
namespace Pelmora2D::Diagnostics {

class Log {
public:
    // A factory and the loggers it made, one per category, created on first request.
    class State {
    public:
        // A null factory means the null factory.
        explicit State(std::shared_ptr<ILoggerFactory> factory);
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        const std::shared_ptr<ILoggerFactory>& Factory() const noexcept { return factory_; }
        // Thread-safe. The logger keeps the factory alive for as long as it is held.
        std::shared_ptr<ILogger> For(std::string_view category);

    private:
        struct Hash {
            using is_transparent = void;
            std::size_t operator()(std::string_view s) const noexcept {
                return std::hash<std::string_view>()(s);
            }
        };

        std::shared_ptr<ILoggerFactory> factory_;
        std::mutex mutex_;
        std::unordered_map<std::string, std::shared_ptr<ILogger>, Hash, std::equal_to<>> loggers_;
    };

    Log() = delete;

    // Installs a new state over the factory (null: the null factory). Loggers handed out before
    // keep writing through the factory that made them.
    static void SetFactory(std::shared_ptr<ILoggerFactory> factory);
    static std::shared_ptr<ILoggerFactory> Factory();

    // The current state's logger of the category. Any thread.
    static std::shared_ptr<ILogger> For(std::string_view category);

    // A fresh state over the factory with an empty cache.
    static std::shared_ptr<State> NewState(std::shared_ptr<ILoggerFactory> factory);

private:
    static std::shared_ptr<State> Current();
};

}  // namespace Pelmora2D::Diagnostics
