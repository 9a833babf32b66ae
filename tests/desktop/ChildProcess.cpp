/*
 * Starts a program with posix_spawn and lets the test wait for it, signal it or stop it. Its
 * standard output and error go to files in a given folder, and its environment is the test's own
 * with named variables replaced or removed. Wait polls waitpid and caches the exit code, and Stop
 * and Signal check that cache and the pid, so a reaped process is not signalled again. The
 * destructor calls Stop, so a child still running when its object leaves scope is ended and
 * reaped.
 */
#include "tests/desktop/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace Velvane::Desktop::Testing {

namespace {

// A process killed by SIGTERM (15) gives 143; -1 covers any state that is neither a normal exit
// nor a signal.
int ExitCodeOf(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return -1;
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                           const Environment& environment, const std::filesystem::path& outputFolder)
    : out_(outputFolder / "stdout.txt"), err_(outputFolder / "stderr.txt") {
    // Variables named in environment are dropped here whether or not they hold a value, so an
    // empty optional removes the variable and a value replaces it below.
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text = *entry;
        std::string name = text.substr(0, text.find('='));
        if (!environment.contains(name)) {
            env.push_back(text);
        }
    }
    for (const auto& [name, value] : environment) {
        if (value) {
            env.push_back(name + "=" + *value);
        }
    }
    // These pointers point into env and argStore, which must stay alive and unchanged until
    // posix_spawn returns.
    std::vector<char*> envp;
    for (std::string& text : env) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);

    std::string path = program.string();
    std::vector<std::string> argStore{path};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : argStore) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC clears any output an earlier run left in the same folder.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // posix_spawn returns the error number instead of setting errno, so failed goes straight to
    // strerror.
    int failed = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        pid_ = -1;
        throw std::runtime_error("could not start " + path + ": " + std::strerror(failed));
    }
}

ChildProcess::~ChildProcess() {
    Stop();
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    if (exitCode_ || pid_ < 0) {
        return exitCode_;
    }
    auto end = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int status = 0;
        // With WNOHANG, waitpid gives 0 while the child runs, so this polls every 10 ms until the
        // deadline.
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            exitCode_ = ExitCodeOf(status);
            return exitCode_;
        }
        // An interrupted waitpid is retried; any other failure gives nullopt without caching an
        // exit code.
        if (done < 0 && errno != EINTR) {
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= end) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ChildProcess::Stop() {
    if (pid_ < 0 || exitCode_) {
        return;
    }
    kill(pid_, SIGTERM);
    // The child gets five seconds to end on SIGTERM before SIGKILL, which cannot be caught.
    if (!Wait(std::chrono::seconds(5))) {
        kill(pid_, SIGKILL);
        Wait(std::chrono::seconds(5));
    }
}

void ChildProcess::Signal(int signal) {
    if (pid_ >= 0 && !exitCode_) {
        kill(pid_, signal);
    }
}

std::string ChildProcess::StandardOutput() const {
    return ReadWholeFile(out_);
}
std::string ChildProcess::StandardError() const {
    return ReadWholeFile(err_);
}

// Gives -1 after a timeout, once Stop has ended the child.
int RunToEnd(ChildProcess& child, std::chrono::milliseconds timeout) {
    std::optional<int> code = child.Wait(timeout);
    if (!code) {
        child.Stop();
        return -1;
    }
    return *code;
}

}  // namespace Velvane::Desktop::Testing
