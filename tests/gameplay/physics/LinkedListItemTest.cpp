/*
 * Checks that LinkedListItem's InsertAfter and InsertBefore splice the new item between an item
 * and its neighbour, fixing the links on both sides, and leave the outer links at the ends null.
 */
#include <gtest/gtest.h>

#include "gameplay/physics/LinkedListItem.h"

namespace Velvane::Gameplay {
namespace {

struct Item : LinkedListItem<Item> {
    explicit Item(int value) : Value(value) {}
    int Value;
};

TEST(LinkedListItemTest, InsertsBetweenAnItemAndItsNeighbour) {
    Item a(1);
    Item c(3);
    a.InsertAfter(c);
    EXPECT_EQ(a.Next, &c);
    EXPECT_EQ(c.Previous, &a);
    EXPECT_EQ(a.Previous, nullptr);
    EXPECT_EQ(c.Next, nullptr);

    Item b(2);
    c.InsertBefore(b);
    EXPECT_EQ(a.Next, &b);
    EXPECT_EQ(b.Previous, &a);
    EXPECT_EQ(b.Next, &c);
    EXPECT_EQ(c.Previous, &b);

    // d goes between b and c, so c's Previous must move from b to d.
    Item d(4);
    b.InsertAfter(d);
    EXPECT_EQ(b.Next, &d);
    EXPECT_EQ(d.Previous, &b);
    EXPECT_EQ(d.Next, &c);
    EXPECT_EQ(c.Previous, &d);

    Item first(0);
    a.InsertBefore(first);
    EXPECT_EQ(first.Next, &a);
    EXPECT_EQ(a.Previous, &first);
    EXPECT_EQ(first.Previous, nullptr);
}

}  // namespace
}  // namespace Velvane::Gameplay
