/*
 * Keeps the blame marker file. The constructor reads it once into the blamed kind, Filter drops
 * that kind from a candidate order, and BeginAttempt, RecordSuccess and Absolve rewrite the file
 * around each start. Only IOException, UnauthorizedAccessException and ArgumentException from the
 * file system are caught; they are logged as warnings and swallowed, and any other exception
 * leaves.
 */
#include "desktop/platform/graphics/RendererMemory.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/diagnostics/Log.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

namespace {

using Pelmora2D::Diagnostics::Log;

std::string_view Trim(std::string_view text) noexcept {
    static constexpr std::string_view kBlanks = " \t\n\v\f\r";
    std::size_t begin = text.find_first_not_of(kBlanks);
    if (begin == std::string_view::npos) {
        return {};
    }
    // Example: "  Vulkan\n" gives begin 2 and last non-blank 7, so substr(2, 6) is "Vulkan";
    // all-blank text gives an empty view.
    return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

}  // namespace

RendererMemory::RendererMemory(std::filesystem::path path, std::shared_ptr<Saving::IFileSystem> fileSystem)
    : path_(std::move(path)), fileSystem_(std::move(fileSystem)) {
    if (!fileSystem_) {
        throw Pelmora2D::ArgumentNullException("fileSystem");
    }
    // Read once here; after this, blamed_ only changes when RecordSuccess or Absolve clears it,
    // never from BeginAttempt's writes.
    blamed_ = Read(path_, *fileSystem_);
}

std::optional<GraphicsBackendKind> RendererMemory::Read(const std::filesystem::path& path,
                                                        Saving::IFileSystem& fileSystem) {
    std::optional<std::string> text;
    try {
        text = fileSystem.ReadFile(path);
    } catch (const Pelmora2D::IOException&) {
        MarkerReadFailed(*Log::For(Category), std::current_exception(), path.string());
        return std::nullopt;
    } catch (const Pelmora2D::UnauthorizedAccessException&) {
        MarkerReadFailed(*Log::For(Category), std::current_exception(), path.string());
        return std::nullopt;
    } catch (const Pelmora2D::ArgumentException&) {
        MarkerReadFailed(*Log::For(Category), std::current_exception(), path.string());
        return std::nullopt;
    }
    if (!text) {
        return std::nullopt;
    }
    std::string_view content = *text;
    // A leading UTF-8 byte order mark is skipped so the name after it still parses.
    if (content.substr(0, 3) == "\xEF\xBB\xBF") {
        content.remove_prefix(3);
    }
    return ParseGraphicsBackendKind(Trim(content));
}

std::vector<GraphicsBackendKind> RendererMemory::Filter(std::span<const GraphicsBackendKind> order) const {
    std::vector<GraphicsBackendKind> result(order.begin(), order.end());
    // A single-candidate order comes back unchanged even when its kind is blamed.
    if (!blamed_ || order.size() <= 1) {
        return result;
    }
    std::vector<GraphicsBackendKind> filtered;
    std::copy_if(order.begin(), order.end(), std::back_inserter(filtered),
                 [this](GraphicsBackendKind kind) { return kind != *blamed_; });
    // Example: Vulkan, OpenGL with Vulkan blamed gives OpenGL; Vulkan alone twice with Vulkan
    // blamed filters to nothing, so the whole order is kept.
    return filtered.empty() ? result : filtered;
}

void RendererMemory::BeginAttempt(GraphicsBackendKind kind) {
    WriteMarker(ToString(kind));
}

void RendererMemory::RecordSuccess() {
    blamed_.reset();
    // The file stays but is empty, which Read takes as no blamed kind.
    WriteMarker("");
}

void RendererMemory::Absolve() {
    blamed_.reset();
    WriteMarker("");
}

void RendererMemory::WriteMarker(std::string_view text) {
    try {
        // A bare file name has no parent path, so directory creation is skipped; otherwise the
        // folder is made before the write.
        if (path_.has_parent_path()) {
            fileSystem_->CreateDirectories(path_.parent_path());
        }
        fileSystem_->WriteFile(path_, text);
    } catch (const Pelmora2D::IOException&) {
        MarkerWriteFailed(*Log::For(Category), std::current_exception(), path_.string());
    } catch (const Pelmora2D::UnauthorizedAccessException&) {
        MarkerWriteFailed(*Log::For(Category), std::current_exception(), path_.string());
    } catch (const Pelmora2D::ArgumentException&) {
        MarkerWriteFailed(*Log::For(Category), std::current_exception(), path_.string());
    }
}

}  // namespace Velvane::Desktop::Platform::Graphics
