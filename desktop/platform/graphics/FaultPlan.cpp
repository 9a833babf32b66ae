/*
 * Reads "--fail-renderer" values into faults and hands each started device a hook that throws a
 * matching fault once. Parse checks every value with ReadFault and stops at the first one it
 * cannot read. For counts starts per kind, so the hook from the N-th call for a kind matches only
 * faults whose Occurrence is N. Every hook holds the same shared state, so a fault fired through
 * one hook is marked Fired for the plan and for all other hooks.
 */
#include "desktop/platform/graphics/FaultPlan.h"

#include <charconv>
#include <limits>
#include <optional>

#include "desktop/platform/graphics/GraphicsBackendNames.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

namespace {

// The point list is built from FaultPoints::All, so the message names exactly the points ReadFault
// accepts.
std::string MalformedMessage(std::string_view spec) {
    std::string message = "Could not read the fault '";
    message += spec;
    message += "'. Expected KIND:POINT or KIND:POINT#N, with KIND ";
    message += GraphicsBackendNames::Expected;
    message += " and POINT ";
    bool first = true;
    for (std::string_view point : FaultPoints::All) {
        if (!first) {
            message += ", ";
        }
        message += point;
        first = false;
    }
    message += ".";
    return message;
}

std::optional<FaultPlan::Fault> ReadFault(std::string_view spec) {
    FaultPlan::Fault fault;
    // The occurrence suffix is split off first: "vulkan:after-device#2" leaves
    // "vulkan:after-device" for the colon split. A '#' followed by nothing, by a sign, or by 0
    // gives nullopt.
    std::size_t hash = spec.find('#');
    if (hash != std::string_view::npos) {
        std::string_view digits = spec.substr(hash + 1);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
            return std::nullopt;
        }
        std::int32_t occurrence = 0;
        // Digits too large for int32, such as "#99999999999", make from_chars report a range
        // error, and the value is rejected rather than wrapped.
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), occurrence);
        if (error != std::errc() || end != digits.data() + digits.size() || occurrence < 1) {
            return std::nullopt;
        }
        fault.Occurrence = occurrence;
        spec = spec.substr(0, hash);
    }
    // Only the first colon splits the text, so everything after it must equal a known point
    // exactly.
    std::size_t colon = spec.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<GraphicsBackendKind> kind = GraphicsBackendNames::TryParse(spec.substr(0, colon));
    if (!kind) {
        return std::nullopt;
    }
    std::string_view point = spec.substr(colon + 1);
    // Points compare case-sensitively, so "vulkan:After-Device" is rejected even though the kind
    // part ignores case.
    for (std::string_view known : FaultPoints::All) {
        if (point == known) {
            fault.Kind = *kind;
            fault.Point = std::string(point);
            return fault;
        }
    }
    return std::nullopt;
}

}  // namespace

FaultPlan::FaultPlan() : state_(std::make_shared<State>()) {}

FaultPlan FaultPlan::Parse(std::span<const std::string> specs) {
    FaultPlan plan;
    for (const std::string& spec : specs) {
        std::optional<Fault> fault = ReadFault(spec);
        if (!fault) {
            throw Pelmora2D::ArgumentException(MalformedMessage(spec));
        }
        plan.state_->Faults.push_back(std::move(*fault));
    }
    return plan;
}

FaultHook FaultPlan::For(GraphicsBackendKind kind) {
    std::int32_t& starts = state_->Starts[kind];
    // The count stops at the int32 maximum instead of overflowing; from then on, every start of
    // the kind gets that same number.
    if (starts < std::numeric_limits<std::int32_t>::max()) {
        ++starts;
    }
    std::int32_t attempt = starts;
    // The lambda copies the shared_ptr, which is why hooks stay valid after the plan is gone. The
    // attempt number is captured by value, so later For calls do not change this hook.
    return [state = state_, kind, attempt](std::string_view point) {
        for (Fault& fault : state->Faults) {
            // Fired faults are skipped. With the same spec given twice, the first call at that
            // point fires one copy and the next call at that point fires the other.
            if (!fault.Fired && fault.Kind == kind && fault.Occurrence == attempt && fault.Point == point) {
                fault.Fired = true;
                throw Pelmora2D::InvalidOperationException("Injected failure at " + ToString(kind) + ":" +
                                                           std::string(point) + "#" +
                                                           std::to_string(attempt) + ".");
            }
        }
    };
}

std::vector<FaultPlan::Fault> FaultPlan::Faults() const {
    return state_->Faults;
}

std::int32_t FaultPlan::StartsOf(GraphicsBackendKind kind) const {
    auto found = state_->Starts.find(kind);
    // A kind never passed to For reports 0 without adding a map entry, unlike the operator[] that
    // For uses.
    return found != state_->Starts.end() ? found->second : 0;
}

}  // namespace Velvane::Desktop::Platform::Graphics
