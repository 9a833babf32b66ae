#pragma once

namespace Velvane::Gameplay {

// An item of a doubly linked list whose subclass Item holds the payload. Links do not own; an end
// has no Previous or no Next.
template <class Item>
class LinkedListItem {
public:
    Item* Previous = nullptr;
    Item* Next = nullptr;

    // Puts item between this and its previous item.
    void InsertBefore(Item& item) noexcept {
        if (Previous != nullptr) {
            Previous->Next = &item;
            item.Previous = Previous;
        }
        item.Next = Self();
        Previous = &item;
    }

    // Puts item between this and its next item.
    void InsertAfter(Item& item) noexcept {
        if (Next != nullptr) {
            Next->Previous = &item;
            item.Next = Next;
        }
        item.Previous = Self();
        Next = &item;
    }

protected:
    LinkedListItem() = default;
    ~LinkedListItem() = default;

private:
    Item* Self() noexcept { return static_cast<Item*>(this); }
};

}  // namespace Velvane::Gameplay
