#pragma once

#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <memory>
#include <string>

#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/ropes/SnotProcessor.h"
#include "tests/gameplay/GameplayFixture.h"

// Ropes built from item bags on the level harness, for the rope, tentacle and band tests.
namespace Velvane::Gameplay::Testing {

class RopeFixture : public GameplayFixture {
protected:
    // An item of the rope type from start to end (metres); more config entries may follow.
    static std::shared_ptr<Hashtable> RopeItem(const std::string& type, Vector2 start, Vector2 end,
                                               std::initializer_list<Hashtable::Entry> config = {}) {
        auto bag = std::make_shared<Hashtable>(config);
        bag->Set("type", type);
        auto item = Item(bag, start);
        item->Set("start", start);
        item->Set("end", end);
        return item;
    }

    // The builder's processor of the type.
    SnotProcessor& Processor(const std::string& type) {
        for (const auto& processor : Builder().Processors()) {
            if (processor->Type() == type) {
                if (auto* rope = dynamic_cast<SnotProcessor*>(processor.get())) {
                    return *rope;
                }
            }
        }
        throw std::logic_error("no rope processor " + type);
    }

    // A rope built on the loaded level (an empty one when none is loaded yet).
    std::shared_ptr<SnotData> Build(const std::string& type, Vector2 start, Vector2 end,
                                    std::initializer_list<Hashtable::Entry> config = {}) {
        if (!loaded) {
            Load({});
            loaded = true;
        }
        auto item = RopeItem(type, start, end, config);
        return Processor(type).CreateSnot(*item);
    }

    VelvaneGame& LoadOnce(const std::vector<std::shared_ptr<Hashtable>>& items, int chapter = 0) {
        loaded = true;
        return Load(items, chapter);
    }

    // The x extent of a polygon fixture, in its body's coordinates.
    static std::pair<float, float> XExtent(const FixtureHandle& fixture) {
        const auto* polygon = static_cast<const b2PolygonShape*>(fixture.Shape());
        float low = polygon->m_vertices[0].x;
        float high = low;
        for (int i = 1; i < polygon->m_count; ++i) {
            low = std::min(low, polygon->m_vertices[i].x);
            high = std::max(high, polygon->m_vertices[i].x);
        }
        return {low, high};
    }

    bool loaded = false;
};

}  // namespace Velvane::Gameplay::Testing
