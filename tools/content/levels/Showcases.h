#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/util/Vector.h"
#include "tools/content/levels/LevelDescription.h"

namespace Velvane::SampleContent {

// A sample level as its showcase receives it: the plain level (ground, exit, hero, backgrounds)
// with handles to change it. The showcase may move the hero and the exit, reshape the ground, add
// items to any layer and add layers; the handles stay valid while it adds up to 256 items to the
// first two layers and up to 8 layers in all (more is refused).
struct LevelSketch {
    LevelDescription& Level;
    ItemDescription& Ground;
    ItemDescription& Exit;
    ItemDescription& Hero;
    std::vector<ItemDescription>& Items;  // the layer of the exit and the hero
    // The ground's top at t (0 at the level's left edge, 1 at its right), in metres.
    std::function<Pelmora2D::Vector2(float)> GroundAt;
};

// A level file number whose sample level shows one kind of level object (or a scene of the game),
// and the builder that adds it to the plain level.
struct Showcase {
    int FileNumber;
    void (*Build)(LevelSketch&);
    const char* Shows;  // what the level shows, for people reading the table
};

// A "body" item of the class and view with one circle of the radius centred on it (metres).
ItemDescription RoundBody(std::string clipType, std::string viewType, std::string id, Pelmora2D::Vector2 position,
                          float radius);

// Every showcase, each level file number at most once (one table in Showcases.cpp; each builder
// lives in showcases/ in a file named after what it shows).
std::span<const Showcase> Showcases();

}  // namespace Velvane::SampleContent
