/*
 * Exercises the engine's collection helpers, each test building a small container, driving it
 * through a sequence of calls and checking contents, counts or the exception type raised. The Pool
 * cases check a factory-backed free list, and the ForEachCollection cases check that changes made
 * between BeginForEach and EndForEach wait until the walk ends. SortedCollection,
 * DoubleSourceDictionary and BiDictionary cases pin ordering, lookup precedence and what is left
 * behind after a failing call. The last cases cover the vector helpers in
 * PelmoraCollectionExtensions, Pair hashing and reverse iteration. ThrowsWithMessage is used where
 * the exact message text matters, and EXPECT_THROW where only the type does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/util/BiDictionary.h"
#include "engine/util/CollectionExtensions.h"
#include "engine/util/DoubleSourceDictionary.h"
#include "engine/util/ForEachCollection.h"
#include "engine/util/Pair.h"
#include "engine/util/Pool.h"
#include "engine/util/ReverseCollection.h"
#include "engine/util/SortedCollection.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D {
namespace {

using Velvane::Testing::ThrowsWithMessage;

// Counts Clean calls so tests can tell when the pool cleans an object, and zeroes value so a
// cleaned object can be told apart from a used one.
struct Pooled : Data::ICleanable {
    int value = 0;
    int cleaned = 0;
    void Clean() override {
        ++cleaned;
        value = 0;
    }
};

// made shows that the last two New calls are served from freed objects, not the factory; since b
// was freed after a, getting b back first shows the pool lends the most recently freed object
// first.
TEST(PoolTest, ReusesLastFreedFirstAndCleansOnFree) {
    int made = 0;
    Data::Pool<Pooled> pool([&made] {
        ++made;
        return std::make_unique<Pooled>();
    });
    Pooled* a = pool.New();
    Pooled* b = pool.New();
    EXPECT_EQ(made, 2);
    a->value = 5;
    pool.Free(a);
    // Cleaning happens at Free time: the 5 set just before is already wiped.
    EXPECT_EQ(a->cleaned, 1);
    EXPECT_EQ(a->value, 0);
    pool.Free(b);
    EXPECT_EQ(pool.New(), b);
    EXPECT_EQ(pool.New(), a);
    EXPECT_EQ(a->cleaned, 1);  // not cleaned again when lent out
    EXPECT_EQ(made, 2);
}

// Passing an activator to the constructor counts as setting it, so a second one must be refused.
TEST(PoolTest, ActivatorCanBeSetOnlyOnce) {
    Data::Pool<Pooled> pool([] { return std::make_unique<Pooled>(); });
    EXPECT_TRUE(ThrowsWithMessage<InvalidOperationException>(
        [&] { pool.SetActivator([] { return std::make_unique<Pooled>(); }); }, "activator is already set"));
}

TEST(ForEachCollectionTest, ChangesDuringAWalkTakeEffectAtItsEnd) {
    Collections::ForEachCollection<std::string> list;
    for (const char* s : {"a", "y", "b"}) {
        list.Add(s);
    }
    // Holding the reference returned by BeginForEach lets the test see that the Add and Remove
    // below do not reach the walked items before EndForEach.
    auto& items = list.BeginForEach();
    list.Add("x");
    // Remove reports success at once, but the removal is deferred: "y" is still at index 1 and the
    // walked items still number 3.
    EXPECT_TRUE(list.Remove("y"));
    EXPECT_EQ(items.size(), 3u);
    EXPECT_EQ(list.IndexOf("y"), 1);
    // RemoveAt is expected to throw during a walk rather than be deferred.
    EXPECT_THROW(list.RemoveAt(0), NotImplementedException);
    list.EndForEach();
    // Ending the walk applies both pending changes, dropping "y" and appending "x".
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), (std::vector<std::string>{"a", "b", "x"}));
    // Outside a walk, removing an item that is not present returns false.
    EXPECT_FALSE(list.Remove("missing"));
}

TEST(ForEachCollectionTest, ClearDuringAWalkKeepsItsAdditions) {
    Collections::ForEachCollection<int> list;
    list.Add(1);
    list.Add(2);
    list.BeginForEach();
    list.Remove(1);
    // Clear discards 1 and 2 along with the pending removal of 1, yet the Add that follows it
    // still lands, so only 3 remains.
    list.Clear();
    list.Add(3);
    list.EndForEach();
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), std::vector<int>{3});
}

TEST(SortedCollectionTest, EqualItemsKeepInsertionOrder) {
    // Orders by the first member; never answers 0 for distinct items, like the node comparer.
    using Item = std::pair<int, char>;
    // Equal first members give -1, so a new item with a key equal to an existing one sorts after
    // it; inserting (0,'c') next to (0,'a') gives -1 and places c after a, producing b e a c d.
    Collections::SortedCollection<Item> list([](const Item& existing, const Item& added) {
        if (existing == added) {
            return 0;
        }
        return existing.first > added.first ? 1 : -1;
    });
    for (Item item : {Item{0, 'a'}, Item{-1, 'b'}, Item{0, 'c'}, Item{2, 'd'}, Item{-1, 'e'}}) {
        list.Add(item);
    }
    std::string order;
    for (const auto& item : list) {
        order += item.second;
    }
    EXPECT_EQ(order, "beacd");
    // In b e a c d, the item (0,'c') sits at index 3.
    EXPECT_EQ(list.IndexOf(Item{0, 'c'}), 3);
}

TEST(DoubleSourceDictionaryTest, OverrideWinsAndCountsTwice) {
    using Map = std::unordered_map<std::string, int>;
    auto main = std::make_shared<const Map>(Map{{"a", 1}, {"b", 5}});
    Collections::DoubleSourceDictionary<std::string, int> dict(main, std::make_shared<const Map>(Map{{"a", 2}}));
    // The override map shadows main for "a" (2, not 1), while "b" falls through to main.
    EXPECT_EQ(dict.At("a"), 2);
    EXPECT_EQ(dict.At("b"), 5);
    // Count adds the sizes of both maps, so "a" is counted twice: 2 + 1 = 3.
    EXPECT_EQ(dict.Count(), 3u);
    int value = 0;
    EXPECT_TRUE(dict.TryGetValue("a", &value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(dict.TryGetValue("zz", &value));
    EXPECT_TRUE(ThrowsWithMessage<KeyNotFoundException>([&] { dict.At("zz"); },
                                                         "The given key 'zz' was not present in the dictionary."));
    // Enumerate throws when an override map is present, but the single-source dictionary below
    // enumerates main's two entries.
    EXPECT_THROW(dict.Enumerate(), NotImplementedException);
    Collections::DoubleSourceDictionary<std::string, int> plain(main);
    EXPECT_EQ(plain.Enumerate().size(), 2u);
}

TEST(BiDictionaryTest, AddOfATakenValueFailsAfterTheForwardEntry) {
    Collections::BiDictionary<std::string, int> names;
    names.Add("eye", 1);
    // The throw comes after the forward entry is stored: "mouth" is a key afterwards, while the
    // reverse lookup for 1 still answers "eye".
    EXPECT_THROW(names.Add("mouth", 1), ArgumentException);
    EXPECT_TRUE(names.ContainsKey("mouth"));
    EXPECT_EQ(names.KeyOf(1), "eye");
    // Removing by value clears the forward entry too, so a later RemoveKey("eye") finds nothing.
    EXPECT_TRUE(names.RemoveValue(1));
    EXPECT_FALSE(names.ContainsKey("eye"));
    EXPECT_THROW(names.RemoveKey("eye"), KeyNotFoundException);
    names.Set("tail", 3);
    // Set overwrites an existing key, and the reverse map follows, answering "tail" for 4.
    names.Set("tail", 4);
    EXPECT_EQ(names.At("tail"), 4);
    EXPECT_EQ(names.KeyOf(4), "tail");
}

TEST(CollectionExtensionsTest, ListOperations) {
    namespace Ext = Util::Extensions::PelmoraCollectionExtensions;
    std::vector<int> list{1, 2, 3, 4, 5};
    // Resize only grows: asking for 3 leaves all 5 elements, while growing {1,2,3} to 5 pads with
    // value-initialised 0s.
    Ext::Resize(&list, 3);
    EXPECT_EQ(list.size(), 5u);
    std::vector<int> shortList{1, 2, 3};
    Ext::Resize(&shortList, 5);
    EXPECT_EQ(shortList, (std::vector<int>{1, 2, 3, 0, 0}));
    EXPECT_TRUE(ThrowsWithMessage<InvalidOperationException>(
        [] { Ext::Resize<int>(nullptr, 1); }, "List.Resize() - list is null.  Initialize it before use."));

    std::vector<int> target;
    // Copies from index 3 down to index 1 inclusive: list[3]=4, list[2]=3, list[1]=2.
    Ext::AddItemsNoGarbage(target, list, 3, 1);
    EXPECT_EQ(target, (std::vector<int>{4, 3, 2}));
    // RemoveLast returns the element it removes; on an empty vector it throws
    // ArgumentOutOfRangeException.
    EXPECT_EQ(Ext::RemoveLast(target), 2);
    std::vector<int> empty;
    EXPECT_THROW(Ext::RemoveLast(empty), ArgumentOutOfRangeException);

    // 2 and 4 are removed, and 9, which is absent, is ignored.
    Ext::RemoveListNoGarbage(list, std::vector<int>{2, 9, 4});
    EXPECT_EQ(list, (std::vector<int>{1, 3, 5}));

    std::unordered_map<std::string, std::optional<std::string>> values{{"w", "1,000.5"}, {"none", std::nullopt}};
    // The comma group separator is accepted, so "1,000.5" reads as 1000.5; a key holding nullopt
    // yields 0.
    EXPECT_EQ(Ext::GetFloat(values, "w"), 1000.5f);
    EXPECT_EQ(Ext::GetFloat(values, "none"), 0.0f);
    EXPECT_THROW(Ext::GetFloat(values, "missing"), KeyNotFoundException);
}

TEST(SmallValueTypesTest, PairHashAndReverseWalk) {
    Util::Data::Pair<int> p{3, 5};
    // (3 * 397) ^ 5 = 1191 ^ 5 = 1186.
    EXPECT_EQ(std::hash<Util::Data::Pair<int>>()(p), static_cast<std::size_t>((3u * 397u) ^ 5u));
    EXPECT_EQ(p, (Util::Data::Pair<int>{3, 5}));
    std::vector<int> list{1, 2, 3};
    std::vector<int> seen;
    // ReverseCollection walks the vector back to front without changing it.
    for (int v : Util::Data::ReverseCollection(list)) {
        seen.push_back(v);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
}

}  // namespace
}  // namespace Pelmora2D
