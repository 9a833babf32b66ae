#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/Exceptions.h"
#include "saving/LocalFileSystem.h"

namespace Velvane::Testing {

// The real file system with failures injected on chosen operations and paths, and a record of the
// calls made. Root ignores file permissions, so tests that need a refusal use this instead of
// chmod when they run as root.
class FaultyFileSystem final : public Saving::IFileSystem {
public:
    enum class Operation { CreateDirectories, ReadFile, WriteFile, Rename, DeleteFile };
    enum class Failure { IO, Access, Argument };

    struct Call {
        Operation Op;
        std::filesystem::path Path;
    };

    // Fails op with the failure kind for every path the predicate accepts (for Rename: the target).
    void FailWhen(Operation op, std::function<bool(const std::filesystem::path&)> matches,
                  Failure failure = Failure::Access) {
        rules_.push_back({op, std::move(matches), failure});
    }
    void FailAt(Operation op, std::filesystem::path path, Failure failure = Failure::Access) {
        FailWhen(
            op, [path = std::move(path)](const std::filesystem::path& p) { return p == path; }, failure);
    }
    // Refuses every change inside the folder (and the folder's own creation), as a read-only
    // folder does.
    void RefuseChangesUnder(const std::filesystem::path& folder) {
        auto inside = [folder](const std::filesystem::path& p) {
            auto rel = p.lexically_relative(folder);
            return !rel.empty() && *rel.begin() != "..";
        };
        for (Operation op :
             {Operation::CreateDirectories, Operation::WriteFile, Operation::Rename, Operation::DeleteFile}) {
            FailWhen(op, inside);
        }
    }
    void ClearFailures() { rules_.clear(); }

    std::vector<Call> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    int CountOf(Operation op) const {
        int count = 0;
        for (const auto& call : Calls()) {
            count += call.Op == op ? 1 : 0;
        }
        return count;
    }

    void CreateDirectories(const std::filesystem::path& folder) override {
        Check(Operation::CreateDirectories, folder);
        real_.CreateDirectories(folder);
    }
    std::optional<std::string> ReadFile(const std::filesystem::path& file) override {
        Check(Operation::ReadFile, file);
        return real_.ReadFile(file);
    }
    void WriteFile(const std::filesystem::path& file, std::string_view bytes) override {
        Check(Operation::WriteFile, file);
        real_.WriteFile(file, bytes);
    }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        Check(Operation::Rename, to);
        real_.Rename(from, to);
    }
    void DeleteFile(const std::filesystem::path& file) override {
        Check(Operation::DeleteFile, file);
        real_.DeleteFile(file);
    }

private:
    struct Rule {
        Operation Op;
        std::function<bool(const std::filesystem::path&)> Matches;
        Failure Kind;
    };

    void Check(Operation op, const std::filesystem::path& path) {
        {
            std::lock_guard lock(mutex_);
            calls_.push_back({op, path});
        }
        for (const auto& rule : rules_) {
            if (rule.Op == op && rule.Matches(path)) {
                std::string message = "Injected failure at '" + path.string() + "'";
                switch (rule.Kind) {
                    case Failure::IO:
                        throw Pelmora2D::IOException(message);
                    case Failure::Access:
                        throw Pelmora2D::UnauthorizedAccessException(message);
                    case Failure::Argument:
                        throw Pelmora2D::ArgumentException(message);
                }
            }
        }
    }

    Saving::LocalFileSystem real_;
    std::vector<Rule> rules_;
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

inline bool RunningAsRoot() {
    return ::geteuid() == 0;
}

// Makes a folder refuse changes for the time of a test: chmod 0555 for an ordinary user, refusals
// in the faulty file system for root (whom permissions do not stop).
class ReadOnlyFolder {
public:
    ReadOnlyFolder(std::filesystem::path folder, FaultyFileSystem& fileSystem) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
        if (RunningAsRoot()) {
            fileSystem.RefuseChangesUnder(folder_);
        } else {
            ::chmod(folder_.c_str(), 0555);
        }
    }
    ~ReadOnlyFolder() { ::chmod(folder_.c_str(), 0755); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::filesystem::path folder_;
};

}  // namespace Velvane::Testing
