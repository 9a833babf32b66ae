#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Velvane::Desktop::Testing {

// A program the test starts, with standard output and error going to files, and the environment of
// the test with a few variables set or removed. Only ever stops the process it started.
class ChildProcess {
public:
    // Variables to set; an empty optional removes the variable.
    using Environment = std::map<std::string, std::optional<std::string>>;

    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const Environment& environment, const std::filesystem::path& outputFolder);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit code once the process ended within the time; nullopt when it is still running then.
    // A process ended by a signal gives 128 + the signal.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    // Ends the process (SIGTERM, then SIGKILL) and reaps it.
    void Stop();
    // Sends the signal to the process while it runs; nothing once it ended.
    void Signal(int signal);

    std::string StandardOutput() const;
    std::string StandardError() const;

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
    std::filesystem::path out_;
    std::filesystem::path err_;
};

// Runs a program to its end (at most timeout) and returns the exit code; -1 on a timeout, after
// stopping it.
int RunToEnd(ChildProcess& child, std::chrono::milliseconds timeout);

std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace Velvane::Desktop::Testing
