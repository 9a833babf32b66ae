#pragma once

#include <box2d/b2_body.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/sound/SoundManager.h"
#include "gameplay/exit/EndLevelBodyClip.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/hero/HeroEye.h"
#include "gameplay/level/ItemValues.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/support/RecordingAudio.h"

namespace Velvane::Gameplay::Testing {

// The sound effects played while it lives: the recording back-end is the sound manager's.
struct RecordedSounds {
    RecordedSounds() { Pelmora2D::Sound::SoundManager::SetBackend(&audio); }
    ~RecordedSounds() { Pelmora2D::Sound::SoundManager::SetBackend(nullptr); }
    RecordedSounds(const RecordedSounds&) = delete;
    RecordedSounds& operator=(const RecordedSounds&) = delete;

    Velvane::Testing::RecordingAudio audio;
};

// One sound the game should play: one of the names (a group plays one at random) at the volume.
struct Cue {
    std::vector<std::string> Names;
    float Volume = 0;
    float Tolerance = 1e-6f;
};

// The sounds played are the cues, in order.
inline void ExpectCues(std::span<const Velvane::Testing::RecordingAudio::Playing> sounds,
                       const std::vector<Cue>& cues) {
    std::vector<std::string> played;
    for (const Velvane::Testing::RecordingAudio::Playing& sound : sounds) {
        played.push_back(sound.Name());
    }
    ASSERT_EQ(sounds.size(), cues.size()) << ::testing::PrintToString(played);
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        SCOPED_TRACE(played[i]);
        EXPECT_NE(std::find(cues[i].Names.begin(), cues[i].Names.end(), played[i]), cues[i].Names.end());
        EXPECT_NEAR(sounds[i].Volume, cues[i].Volume, cues[i].Tolerance);
    }
}

// Levels of 960 x 540 pixels (32 x 18 m) with a hero, built from item bags: a floor along the
// bottom (top at y = 1 m), an optional exit and further items. The hero's radius is 0.7 m, as in the sample
// levels.
class HeroFixture : public GameplayFixture {
protected:
    using GameplayFixture::GameplayFixture;

    static constexpr float HeroRadius = 0.7f;
    static constexpr float FloorTop = 1;
    // The hero comes back 0.5 s after the level starts and falls 0.9 s later (1.4 s).
    static constexpr int FramesUntilPlaying = 90;

    static std::shared_ptr<Hashtable> Config(std::initializer_list<Hashtable::Entry> entries) {
        return std::make_shared<Hashtable>(entries);
    }

    // A "body" item with one circle centred on it.
    static std::shared_ptr<Hashtable> Round(const std::string& clipType, const std::string& id,
                                            Vector2 position, float radius, bool dynamic,
                                            bool sensor = false) {
        auto config = Config({{"type", "body"}, {"id", id}, {"clipType", clipType}});
        if (clipType == "HeroBodyClip" || clipType.starts_with("EndL")) {
            config->Set("viewType", clipType == "HeroBodyClip" ? "McHeroBackView" : "McEndLevelView");
            config->Set("scale", Vector2(1, 1));
        }
        if (dynamic) {
            config->Set("dynamic", "true");
        }
        if (sensor) {
            config->Set("sensor", "true");
        }
        if (clipType.empty()) {
            config->Remove("clipType");
            config->Set("createClip", "true");
        }
        auto item = Item(config, position);
        auto shape = std::make_shared<Hashtable>();
        shape->Set("config", Config({{"type", "circle"}}));
        shape->Set("position", Vector2(0, 0));
        shape->Set("radius", std::to_string(radius));
        item->Set("shapes", std::make_shared<List>(List{shape}));
        return item;
    }

    // A box body of half size half around centre (static unless said), with a plain body clip and
    // the extra config entries.
    static std::shared_ptr<Hashtable> Box(const std::string& id, Vector2 centre, Vector2 half,
                                          std::initializer_list<Hashtable::Entry> extra = {}) {
        auto config = Config({{"type", "body"}, {"id", id}, {"createClip", "true"}});
        for (const auto& [key, value] : extra) {
            config->Set(key, value);
        }
        auto item = Item(config, centre);
        auto shape = std::make_shared<Hashtable>();
        shape->Set("config", Config({{"type", "polygon"}}));
        shape->Set("position", Vector2(0, 0));
        shape->Set("vertices",
                   std::make_shared<List>(List{Vector2(-half.X, -half.Y), Vector2(half.X, -half.Y),
                                               Vector2(half.X, half.Y), Vector2(-half.X, half.Y)}));
        item->Set("shapes", std::make_shared<List>(List{shape}));
        return item;
    }

    static std::shared_ptr<Hashtable> Floor() { return Box("floor", {16, FloorTop - 0.5f}, {16, 0.5f}); }
    static std::shared_ptr<Hashtable> Hero(Vector2 position) {
        return Round("HeroBodyClip", "hero", position, HeroRadius, true);
    }
    static std::shared_ptr<Hashtable> Exit(Vector2 position) {
        return Round("EndLevelBodyClip", "exit", position, 0.8f, false, true);
    }
    // A portal of the colour "0" (a sensor circle of radius 0.8 m); two of them make a pair.
    static std::shared_ptr<Hashtable> Portal(const std::string& id, Vector2 position) {
        auto item = Round("TeleportBodyClip", id, position, 0.8f, false, true);
        ItemValues::GetBag(*item, "config")->Set("color", "0");
        return item;
    }
    // Resting on the floor.
    static Vector2 OnFloor(float x) { return {x, FloorTop + HeroRadius}; }

    // Loads the items (exit first when given, then the floor unless none, the hero, the rest).
    HeroBodyClip& LoadHero(Vector2 heroPosition, std::vector<std::shared_ptr<Hashtable>> extra = {},
                           bool floor = true, std::optional<Vector2> exit = std::nullopt, int chapter = 0,
                           int levelNumber = 7) {
        std::vector<std::shared_ptr<Hashtable>> items;
        if (exit) {
            items.push_back(Exit(*exit));
        }
        if (floor) {
            items.push_back(Floor());
        }
        items.push_back(Hero(heroPosition));
        items.insert(items.end(), extra.begin(), extra.end());
        VelvaneGame& game = Load(items, chapter, levelNumber);
        HeroBodyClip* hero = game.Hero();
        EXPECT_NE(hero, nullptr);
        return *hero;
    }

    // Playing, lying on the ground (slower than 0.1 m/s).
    static bool LiesStill(HeroBodyClip& hero) {
        return hero.Body().Type() == b2_dynamicBody && hero.IsOnGround() && hero.Speed() < 0.1f;
    }

    HeroBodyClip& HeroOf() { return *harness.Game().Hero(); }
    VelvaneGame& Game() { return harness.Game(); }

    // Steps until the predicate holds, at most max frames; false when it never did.
    template <class P>
    bool StepUntil(P predicate, int max = 1200) {
        for (int i = 0; i < max; ++i) {
            if (predicate()) {
                return true;
            }
            harness.Step();
        }
        return predicate();
    }
};

}  // namespace Velvane::Gameplay::Testing
