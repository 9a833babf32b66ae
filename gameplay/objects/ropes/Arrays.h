#pragma once

#include <iterator>
#include <limits>

namespace Velvane::Gameplay {

// Small helpers over sequences.
class Arrays {
public:
    Arrays() = delete;

    // Pointer to the best-scoring element (ties: earliest). Null if the range is empty or no score
    // beats -inf (NaN never wins).
    template <class Range, class Score>
    static auto MaxItem(Range& items, Score score) -> decltype(&*std::begin(items)) {
        decltype(&*std::begin(items)) best = nullptr;
        float bestScore = -std::numeric_limits<float>::infinity();
        for (auto& item : items) {
            const float value = score(item);
            if (value > bestScore) {
                bestScore = value;
                best = &item;
            }
        }
        return best;
    }
};

}  // namespace Velvane::Gameplay
