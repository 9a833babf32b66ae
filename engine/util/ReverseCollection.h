#pragma once

#include <cstddef>
#include <iterator>

namespace Pelmora2D::Util::Data {

// Walks a list from its last item to its first. The current item is read from the list when it is
// reached, by index, so items removed behind the walk do not disturb it.
template <class List>
class ReverseCollection {
public:
    explicit ReverseCollection(List& list) : list_(list) {}

    class ReverseEnumerator {
    public:
        ReverseEnumerator(List& list, std::ptrdiff_t index) : list_(&list), index_(index) {}
        decltype(auto) operator*() const { return (*list_)[static_cast<std::size_t>(index_)]; }
        ReverseEnumerator& operator++() {
            --index_;
            return *this;
        }
        bool operator!=(const ReverseEnumerator& other) const { return index_ != other.index_; }

    private:
        List* list_;
        std::ptrdiff_t index_;
    };

    ReverseEnumerator begin() const { return {list_, static_cast<std::ptrdiff_t>(std::size(list_)) - 1}; }
    ReverseEnumerator end() const { return {list_, -1}; }

private:
    List& list_;
};

}  // namespace Pelmora2D::Util::Data
