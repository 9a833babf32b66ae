#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/gameplay/objects/looks-b/LooksTesting.h"

// The rotator wheel in every look (its art is the same in all of them). The strip, left to right:
// at rest; turned counter-clockwise by a finger on its ring (the marker follows the finger, the
// strands lean clockwise, against the spin); settled on a snap step after the release; turned
// clockwise (strands leaning the other way); and after a soft restart back on its whole turn.
// A small box rests on its top and bends the strands under it away from it.
namespace Velvane::Gameplay {
namespace {

using Testing::LookPictures;

class WheelLooksTest : public LookPictures {
protected:
    static constexpr Vector2 Centre{16, 8};

    static Vector2 OnRing(float angle) { return Centre + Vector2(std::cos(angle), std::sin(angle)) * 2.5f; }

    std::shared_ptr<Hashtable> Wheel() {
        auto item = Item(Config({{"type", "body"}, {"id", "wheel"}, {"clipType", "RotatorBodyClip"},
                                 {"scale", Vector2(1, 1)}}),
                         Centre);
        auto shape = std::make_shared<Hashtable>();
        shape->Set("config", Config({{"type", "circle"}}));
        shape->Set("position", Vector2(0, 0));
        shape->Set("radius", "2");
        item->Set("shapes", std::make_shared<List>(List{shape}));
        return item;
    }

    // Moves finger 1 round the ring from one angle to another, a tenth of a radian a frame, and
    // takes the picture while the finger still holds the wheel.
    Gfx::Bitmap TurnAndShoot(float from, float to) {
        harness.TouchDown(1, OnRing(from));
        harness.Step();
        const int steps = static_cast<int>(std::ceil(std::fabs(to - from) / 0.1f));
        for (int i = 1; i <= steps; ++i) {
            harness.TouchMove(1, OnRing(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)));
            harness.Step();
        }
        Gfx::Bitmap held = Picture();
        harness.TouchUp(1);
        harness.Step();
        return held;
    }

    Gfx::Bitmap Picture() { return Shot(Centre, 200, 200); }

    std::vector<Gfx::Bitmap> Play(int chapter) {
        LoadHero(OnFloor(3), {Wheel(), Box("box", Centre + Vector2(0, 2.4f), {0.4f, 0.4f}, {{"dynamic", "true"}})},
                 true, std::nullopt, chapter);
        std::vector<Gfx::Bitmap> frames;
        harness.Step(20);
        frames.push_back(Picture());
        frames.push_back(TurnAndShoot(0, 1.0f));
        harness.Step(60);
        frames.push_back(Picture());
        frames.push_back(TurnAndShoot(0.5f, -0.9f));
        Game().SoftRestart();
        harness.Step(90);
        frames.push_back(Picture());
        return frames;
    }
};

TEST_F(WheelLooksTest, EachLookShowsTheWheelTurningBothWays) {
    for (int chapter = 0; chapter < Testing::LookCount; ++chapter) {
        SCOPED_TRACE(chapter);
        EXPECT_TRUE(LooksAsApproved(Play(chapter), "wheel", chapter));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
