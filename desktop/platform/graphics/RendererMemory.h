#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "desktop/platform/graphics/GraphicsBackendKind.h"
#include "engine/diagnostics/LogMessage.h"
#include "saving/IFileSystem.h"

namespace Velvane::Desktop::Platform::Graphics {

// The blame marker, "renderer.txt" in the save folder. It holds a back-end's kind only while that
// kind is starting, and is emptied when the start returns or throws. Some driver faults kill or
// freeze the process with no chance to catch them; if the next launch finds a kind still written
// there, that start never came back, and the launch leaves the kind out one time. Reading or
// writing the marker may fail: that is logged and the program carries on.
class RendererMemory {
public:
    static constexpr std::string_view FileName = "renderer.txt";
    static constexpr std::string_view Category = "Velvane.Graphics";

    static constexpr Pelmora2D::Diagnostics::LogMessage<std::string> MarkerWriteFailed{
        Pelmora2D::Diagnostics::LogLevel::Warning, "MarkerWriteFailed",
        "Could not write the renderer marker '{Path}'"};
    static constexpr Pelmora2D::Diagnostics::LogMessage<std::string> MarkerReadFailed{
        Pelmora2D::Diagnostics::LogLevel::Warning, "MarkerReadFailed",
        "Could not read the renderer marker '{Path}'"};

    // Reads the blamed kind from the marker at path.
    RendererMemory(std::filesystem::path path, std::shared_ptr<Saving::IFileSystem> fileSystem);

    // The kind named by the marker: the trimmed text as an exact member name or a number of one of
    // the five kinds; nullopt when the file is missing, empty or names nothing. A file-system
    // failure logs MarkerReadFailed and gives nullopt.
    static std::optional<GraphicsBackendKind> Read(const std::filesystem::path& path,
                                                   Saving::IFileSystem& fileSystem);

    const std::filesystem::path& Path() const noexcept { return path_; }
    std::optional<GraphicsBackendKind> BlamedKind() const noexcept { return blamed_; }

    // The order without the blamed kind, unless that would leave nothing or the order has at most
    // one candidate (a forced back-end is never skipped).
    std::vector<GraphicsBackendKind> Filter(std::span<const GraphicsBackendKind> order) const;

    // Names the kind in the marker before its start.
    void BeginAttempt(GraphicsBackendKind kind);
    // Forget the blamed kind and empty the marker: after a chosen device, and after each rejected
    // candidate.
    void RecordSuccess();
    void Absolve();

private:
    void WriteMarker(std::string_view text);

    std::filesystem::path path_;
    std::shared_ptr<Saving::IFileSystem> fileSystem_;
    std::optional<GraphicsBackendKind> blamed_;
};

}  // namespace Velvane::Desktop::Platform::Graphics
