/*
 * Splits the process arguments into a parsed command line or one refusal message, reading the log
 * level before the options.
 */
#include "desktop/platform/CommandLine.h"

#include "desktop/platform/diagnostics/LoggingSetup.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform {

std::vector<std::string> CommandLine::Arguments(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        // A null entry in argv becomes an empty argument rather than being skipped.
        args.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    return args;
}

CommandLineResult ParseCommandLine(std::span<const std::string> args) {
    CommandLineResult result;
    try {
        CommandLine parsed;
        // The log level is read first, so its refusal is the message shown even when a bad option
        // comes earlier.
        parsed.LogLevel = Diagnostics::LoggingSetup::ParseLevel(args);
        parsed.Options = DesktopOptions::Parse(args);
        result.Parsed = std::move(parsed);
    } catch (const Pelmora2D::ArgumentException& refusal) {
        result.Error = refusal.what();
    }
    return result;
}

}  // namespace Velvane::Desktop::Platform
