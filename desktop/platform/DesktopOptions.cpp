/*
 * Parses the desktop options in one pass over the arguments, collecting repeatable values before
 * building the sorted loss list and the fault plan from them; each helper refuses bad input with
 * an ArgumentException.
 */
#include "desktop/platform/DesktopOptions.h"

#include <algorithm>
#include <charconv>

#include "desktop/platform/graphics/GraphicsBackendNames.h"
#include "engine/util/Exceptions.h"
#include "engine/util/TextCase.h"

namespace Velvane::Desktop::Platform {

// Even default options own a fault plan, so FaultPlan() always has an object to return.
DesktopOptions::DesktopOptions() : faultPlan_(std::make_shared<Graphics::FaultPlan>()) {}

DesktopOptions DesktopOptions::Parse(std::span<const std::string> args) {
    DesktopOptions options;
    std::vector<std::string> faultSpecs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A repeated option overwrites the earlier value.
        if (arg == "--quit-after-frames") {
            options.quitAfterFrames_ = ParseFrame(arg, ValueAfter(args, i));
        } else if (arg == "--renderer") {
            options.renderer_ = ParseRenderer(ValueAfter(args, i));
        } else if (arg == "--fail-renderer") {
            // Fault specs are only gathered here and parsed together after the loop, in
            // command-line order.
            faultSpecs.push_back(ValueAfter(args, i));
        } else if (arg == "--lose-device") {
            options.loseDeviceFrames_.push_back(ParseFrame(arg, ValueAfter(args, i)));
        }
    }
    // Sorted so the runner can consume losses from the front; "--lose-device 9 --lose-device 3"
    // gives 3 then 9.
    std::stable_sort(options.loseDeviceFrames_.begin(), options.loseDeviceFrames_.end());
    options.faultPlan_ = std::make_shared<Graphics::FaultPlan>(Graphics::FaultPlan::Parse(faultSpecs));
    return options;
}

std::string DesktopOptions::ValueAfter(std::span<const std::string> args, std::size_t& index) {
    if (index + 1 >= args.size()) {
        // With args {"--renderer"} and index 0 the message is "--renderer needs a value.". Any
        // next argument is taken as the value, even one that starts with "--".
        throw Pelmora2D::ArgumentException(args[index] + " needs a value.");
    }
    return args[++index];
}

std::int32_t DesktopOptions::ParseFrame(std::string_view option, std::string_view text) {
    std::int32_t frame = 0;
    // Rejects empty text, signs and spaces before conversion; "+5" and " 5" are refused, "007"
    // passes.
    bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    if (digitsOnly) {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frame);
        // The digits still fail when from_chars reports overflow: "2147483648" does not fit in 32
        // bits and is refused.
        digitsOnly = error == std::errc() && end == text.data() + text.size();
    }
    // "0" converts but is below 1, so it is refused with the same message.
    if (!digitsOnly || frame < 1) {
        throw Pelmora2D::ArgumentException(
            std::string(option) + " expects a frame number of 1 or more, not '" + std::string(text) + "'.");
    }
    return frame;
}

std::optional<Graphics::GraphicsBackendKind> DesktopOptions::ParseRenderer(std::string_view text) {
    if (Pelmora2D::TextCase::EqualsIgnoreCase(text, "auto")) {
        return std::nullopt;
    }
    if (auto kind = Graphics::GraphicsBackendNames::TryParse(text)) {
        return kind;
    }
    throw Pelmora2D::ArgumentException("Unknown --renderer '" + std::string(text) + "'. Expected auto, " +
                                       std::string(Graphics::GraphicsBackendNames::Expected) + ".");
}

}  // namespace Velvane::Desktop::Platform
