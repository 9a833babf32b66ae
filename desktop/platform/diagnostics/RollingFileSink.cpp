/*
 * Writes each spdlog entry straight to a POSIX file descriptor and rolls the file over by
 * renaming. sink_it_ runs under base_sink's mutex_, which CurrentPath and Close also take, so
 * path_, fd_ and size_ change under one lock. WriteEntry rolls before any write that would pass
 * the limit. A failed write or roll goes to the failure handler, and a path it names, once opened,
 * replaces path_.
 */
#include "desktop/platform/diagnostics/RollingFileSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "saving/LocalFileSystem.h"

namespace Velvane::Desktop::Platform::Diagnostics {

RollingFileSink::RollingFileSink(std::filesystem::path path, std::uint64_t maxBytes, int maxFiles,
                                 FailureHandler onFailure)
    : path_(std::move(path)),
      maxBytes_(maxBytes),
      maxFiles_(maxFiles < 1 ? 1 : maxFiles),
      onFailure_(std::move(onFailure)) {
    // Open leaves errno from open or fstat in place, so the thrown error describes that failure.
    if (!Open(path_, false)) {
        Saving::ThrowFileError(errno, "Could not open the log file", path_);
    }
}

RollingFileSink::~RollingFileSink() {
    CloseFile();
}

std::filesystem::path RollingFileSink::PartPath(const std::filesystem::path& base, int index) {
    std::filesystem::path part = base.parent_path() / base.stem();
    part += "." + std::to_string(index);
    part += base.extension();
    return part;
}

std::filesystem::path RollingFileSink::CurrentPath() {
    std::lock_guard lock(mutex_);
    return path_;
}

void RollingFileSink::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    CloseFile();
}

bool RollingFileSink::Open(const std::filesystem::path& path, bool truncate) noexcept {
    int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (truncate ? O_TRUNC : 0);
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // fstat supplies the size already in the file, such as a header, so the byte limit counts it.
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    // The old descriptor is closed only after the new one is ready, so a failed open keeps the
    // current file in use.
    CloseFile();
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(info.st_size);
    return true;
}

void RollingFileSink::CloseFile() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void RollingFileSink::sink_it_(const spdlog::details::log_msg& msg) {
    if (closed_) {
        return;
    }
    entry_.assign(msg.payload.data(), msg.payload.size());
    entry_ += '\n';
    if (WriteEntry(entry_)) {
        return;
    }
    std::optional<std::filesystem::path> next;
    if (onFailure_) {
        try {
            next = onFailure_();
        } catch (...) {
            next.reset();
        }
    }
    // The entry is retried once in the new file; if that write fails too, the entry is dropped.
    if (next && Open(*next, false)) {
        path_ = std::move(*next);
        WriteEntry(entry_);
    }
}

bool RollingFileSink::WriteEntry(std::string_view text) noexcept {
    // The size_ > 0 test lets an entry larger than maxBytes into an empty file instead of rolling
    // again and again. With maxBytes 100 and size_ 90, a 20-byte entry rolls first.
    if (size_ > 0 && size_ + text.size() > maxBytes_ && !Roll()) {
        return false;
    }
    if (fd_ < 0) {
        return false;
    }
    while (!text.empty()) {
        ssize_t written = ::write(fd_, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        size_ += static_cast<std::uint64_t>(written);
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool RollingFileSink::Roll() noexcept {
    CloseFile();
    bool moved = true;
    // Parts shift from the highest down: with maxFiles 3, .1 becomes .2, then the base becomes .1,
    // and rename replaces the old .2. ENOENT is ignored because a part may not exist yet.
    for (int index = maxFiles_ - 1; index >= 1 && moved; --index) {
        std::filesystem::path from = index == 1 ? path_ : PartPath(path_, index - 1);
        std::filesystem::path to = PartPath(path_, index);
        if (::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT) {
            moved = false;
        }
    }
    if (maxFiles_ == 1) {
        // No parts: the one file starts again.
        return Open(path_, true);
    }
    if (!moved) {
        // Keep appending to what is there, so that later entries still have a place.
        Open(path_, false);
        return false;
    }
    return Open(path_, true);
}

}  // namespace Velvane::Desktop::Platform::Diagnostics
