#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/level/Value.h"
#include "engine/util/Object.h"

namespace Velvane::Content {

// A list of a level's tree: layers, items, shapes, outline points. Entries may be absent (a level
// file may leave gaps between the indices it gives).
class List : public Pelmora2D::Object {
public:
    List() = default;
    List(std::initializer_list<Value> values) : Items(values) {}

    std::size_t Count() const noexcept { return Items.size(); }
    const Value& operator[](std::size_t index) const { return Items[index]; }
    Value& operator[](std::size_t index) { return Items[index]; }
    std::vector<Value>::const_iterator begin() const noexcept { return Items.begin(); }
    std::vector<Value>::const_iterator end() const noexcept { return Items.end(); }
    void Add(Value value) { Items.push_back(std::move(value)); }

    std::vector<Value> Items;
};

}  // namespace Velvane::Content
