#include "saving/LocalFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/util/Exceptions.h"

namespace Velvane::Saving {

namespace {

// A path with a NUL byte would silently name a shorter path in every system call.
const char* CheckedPath(const std::filesystem::path& path) {
    const std::string& native = path.native();
    if (native.empty() || native.find('\0') != std::string::npos) {
        throw Pelmora2D::ArgumentException("The path is empty or holds a NUL character.", "path");
    }
    return native.c_str();
}

// Closes the descriptor on every way out; Close reports the error of a deferred write.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const noexcept { return fd_; }
    int Close() noexcept {
        int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

}  // namespace

void ThrowFileError(int error, std::string_view action, const std::filesystem::path& path) {
    std::string message(action);
    message += " '";
    message += path.string();
    message += "': ";
    message += std::strerror(error);
    if (error == EACCES || error == EPERM || error == EROFS) {
        throw Pelmora2D::UnauthorizedAccessException(std::move(message));
    }
    throw Pelmora2D::IOException(std::move(message));
}

void LocalFileSystem::CreateDirectories(const std::filesystem::path& folder) {
    CheckedPath(folder);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        ThrowFileError(error.value(), "Could not create the folder", folder);
    }
    // create_directories reports success when the path exists as a file on some library versions.
    if (!std::filesystem::is_directory(folder, error)) {
        ThrowFileError(error ? error.value() : ENOTDIR, "Could not create the folder", folder);
    }
}

std::optional<std::string> LocalFileSystem::ReadFile(const std::filesystem::path& file) {
    Descriptor fd(::open(CheckedPath(file), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            return std::nullopt;
        }
        ThrowFileError(error, "Could not read", file);
    }
    std::string content;
    char buffer[8192];
    for (;;) {
        ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowFileError(errno, "Could not read", file);
        }
        if (count == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
    return content;
}

void LocalFileSystem::WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    Descriptor fd(::open(CheckedPath(file), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.Get() < 0) {
        ThrowFileError(errno, "Could not write", file);
    }
    while (!bytes.empty()) {
        ssize_t count = ::write(fd.Get(), bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowFileError(errno, "Could not write", file);
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    // The bytes must be on the disk before a rename makes them the file's content.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL && errno != EROFS) {
        ThrowFileError(errno, "Could not write", file);
    }
    if (fd.Close() != 0 && errno != EINTR) {
        ThrowFileError(errno, "Could not write", file);
    }
}

void LocalFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    const char* fromPath = CheckedPath(from);
    if (::rename(fromPath, CheckedPath(to)) != 0) {
        ThrowFileError(errno, "Could not replace", to);
    }
}

void LocalFileSystem::DeleteFile(const std::filesystem::path& file) {
    if (::unlink(CheckedPath(file)) != 0 && errno != ENOENT) {
        ThrowFileError(errno, "Could not delete", file);
    }
}

}  // namespace Velvane::Saving
