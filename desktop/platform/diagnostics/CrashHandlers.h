#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "desktop/platform/diagnostics/LoggerFactory.h"
#include "engine/diagnostics/LogMessage.h"

namespace Velvane::Desktop::Platform::Diagnostics {

// The last resort for failures nobody handles: the failure is logged as Critical, logging is shut
// down so that the log file holds everything, and the failure dialog tells the player. A report
// never throws, and two reports never overlap: one that starts while another runs (on any thread,
// or from inside the report itself) returns at once.
class CrashHandlers {
public:
    static constexpr std::string_view Category = "Velvane.Host";

    static constexpr Pelmora2D::Diagnostics::LogMessage<bool> Unhandled{
        Pelmora2D::Diagnostics::LogLevel::Critical, "Unhandled",
        "Unhandled exception, terminating={Terminating}"};
    static constexpr Pelmora2D::Diagnostics::LogMessage<bool, std::string> UnhandledPayload{
        Pelmora2D::Diagnostics::LogLevel::Critical, "UnhandledPayload",
        "Unhandled failure, terminating={Terminating}: {Payload}"};
    static constexpr Pelmora2D::Diagnostics::LogMessage<> Unobserved{
        Pelmora2D::Diagnostics::LogLevel::Error, "Unobserved", "Unobserved task exception"};

    CrashHandlers() = delete;

    // The run's logger factory, handed over after logging set-up; a report disposes it.
    static void SetFactory(std::shared_ptr<LoggerFactory> factory);

    // Makes std::terminate (an exception that leaves main or a thread, a throwing noexcept
    // function) report the failure as terminating before the process aborts. Once, after logging
    // set-up.
    static void Install();

    // The program entry's last resort for a failure that left the run.
    static void ReportFatal(const std::exception_ptr& failure);

    // Logs the payload (Unhandled for a std::exception, else UnhandledPayload with its text), resets
    // the logging facade, disposes the factory and shows the failure dialog with Describe.
    static void Report(const std::exception_ptr& payload, bool terminating);

    // A background failure that nobody waited for: logged as Unobserved, no dialog, the game goes on.
    static void ReportUnobserved(const std::exception_ptr& failure) noexcept;

    // "The game stopped unexpectedly.", a blank line, the reason ("<Type>: <message>" of the
    // failure, the first of a flattened aggregate), a blank line and whether a log was saved.
    static std::string Describe(const std::exception_ptr& payload);
};

}  // namespace Velvane::Desktop::Platform::Diagnostics
