#pragma once

#include <memory>

#include "content/level/Hashtable.h"
#include "content/level/List.h"
#include "engine/util/Object.h"

namespace Velvane::Content {

// The record of one level file: its layers (each a bag whose "children" are the level's items)
// and its own properties ("Width", "Height", "backgrounds"). A level read from a file has both.
class Level : public Pelmora2D::Object {
public:
    std::shared_ptr<List> Items;                 // "items"
    std::shared_ptr<Hashtable> LevelProperties;  // "levelProperties"
};

}  // namespace Velvane::Content
