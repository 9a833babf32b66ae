#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string_view>

namespace Velvane::Gameplay::detail {

// World changes that wait for the physics world to be free, run first in first out.
class WorldChangeQueue {
public:
    // name is a static text naming the change in log lines.
    void Push(std::string_view name, std::function<void()> change);
    bool Empty() const noexcept { return changes_.empty(); }
    std::size_t Size() const noexcept { return changes_.size(); }
    // Runs changes until none is left; changes pushed meanwhile run in the same call. A change that
    // throws leaves the rest queued for the next run.
    void Run();
    void Clear() noexcept { changes_.clear(); }

private:
    struct Change {
        std::string_view Name;
        std::function<void()> Apply;
    };
    std::deque<Change> changes_;
};

}  // namespace Velvane::Gameplay::detail
