#pragma once

#include <box2d/b2_circle_shape.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/catalog/DiagnosticTrace.h"
#include "content/level/Hashtable.h"
#include "content/level/Level.h"
#include "content/level/List.h"
#include "content/effects/particles/ParticleSystem.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/Sprite.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/screen/VelvaneGame.h"
#include "tests/support/level/LevelHarness.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay {
using Content::Hashtable;
using Content::List;
using Pelmora2D::Vector2;
}  // namespace Velvane::Gameplay

namespace Velvane::Gameplay::Testing {

// The generated sample level of a level file number, in the widest aspect's folder.
inline std::string SampleLevel(int number) {
    return ::Velvane::Testing::BuiltContentFolder() + "/Assets/Content/Levels/16X9/level" + std::to_string(number) +
           "iPhone.xml";
}

// A play screen on the level harness over the generated content; levels are made in the test from
// item bags. The diagnostic trace is recorded.
class GameplayFixture : public ::testing::Test {
protected:
    GameplayFixture() : GameplayFixture(1280, 720) {}
    // A harness canvas of the size (pixels): the level is drawn smaller on a smaller one.
    GameplayFixture(int canvasWidth, int canvasHeight)
        : harness(::Velvane::Testing::BuiltContentFolder(), canvasWidth, canvasHeight) {
        previousSink = Content::DiagnosticTrace::SetSink([this](std::string_view line) { trace.emplace_back(line); });
    }
    ~GameplayFixture() override { Content::DiagnosticTrace::SetSink(previousSink); }

    static std::shared_ptr<Hashtable> Item(std::shared_ptr<Hashtable> config, Vector2 position) {
        auto item = std::make_shared<Hashtable>();
        item->Set("config", std::move(config));
        item->Set("position", position);
        return item;
    }

    // A level of one layer of the items, 960 x 540 level pixels, without backgrounds.
    static std::shared_ptr<Content::Level> MakeLevel(const std::vector<std::shared_ptr<Hashtable>>& items) {
        auto children = std::make_shared<List>();
        for (const auto& item : items) {
            children->Add(item);
        }
        auto layer = std::make_shared<Hashtable>();
        layer->Set("children", children);
        auto level = std::make_shared<Content::Level>();
        level->Items = std::make_shared<List>(List{Content::Value(layer)});
        level->LevelProperties = std::make_shared<Hashtable>(
            Hashtable{{"Width", "960"}, {"Height", "540"}, {"backgrounds", std::make_shared<List>()}});
        return level;
    }

    VelvaneGame& Load(const std::vector<std::shared_ptr<Hashtable>>& items, int chapter = 0, int levelNumber = 1) {
        return harness.LoadLevel(*MakeLevel(items), chapter, levelNumber);
    }

    VelvaneLevelBuilder& Builder() { return *harness.Game().LevelBuilder(); }

    // A body at `at` (metres) with one circle of the radius, for the clips a test makes: static
    // and solid unless type and sensor say otherwise.
    BodyHandle CircleBody(Vector2 at, float radius, b2BodyType type = b2_staticBody, bool sensor = false) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(at.X, at.Y);
        BodyHandle body = Builder().World().CreateBody(def);
        b2CircleShape circle;
        circle.m_radius = radius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.isSensor = sensor;
        body.CreateFixture(fixture);
        return body;
    }

    // The body clips of type T, in creation order.
    template <class T>
    std::vector<T*> ClipsOf() {
        std::vector<T*> found;
        for (const auto& clip : Builder().Clips()) {
            if (auto* typed = dynamic_cast<T*>(clip.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }

    // The art name a view shows ("common/McEyeMonster"), "(node)" for anything else.
    static std::string ArtOf(const Pelmora2D::Visual::Node* node) {
        const auto* clip = dynamic_cast<const Pelmora2D::Visual::MovieClip*>(node);
        if (clip != nullptr && clip->SourceData()) {
            return clip->SourceData()->Name;
        }
        const auto* sprite = dynamic_cast<const Pelmora2D::Visual::Sprite*>(node);
        if (sprite != nullptr && sprite->Data()) {
            return sprite->Data()->Name;
        }
        return "(node)";
    }
    static std::string ArtOf(const std::shared_ptr<Pelmora2D::Visual::Node>& node) { return ArtOf(node.get()); }

    Velvane::Testing::LevelHarness harness;
    std::vector<std::string> trace;
    Content::DiagnosticTrace::Sink previousSink;
};

}  // namespace Velvane::Gameplay::Testing
