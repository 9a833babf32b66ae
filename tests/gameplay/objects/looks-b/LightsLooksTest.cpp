#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gameplay/objects/looks-b/LooksTesting.h"

// The light pickup in every look: five lights circling its point (two frames a sixth of a second
// apart show which way they go round), then flying to the hero that fell through the pickup, then,
// after a soft restart, five new lights circling again. The lights are the play screen's energy
// particles, in front of the level's objects.
namespace Velvane::Gameplay {
namespace {

using Testing::LookPictures;

class LightsLooksTest : public LookPictures {
protected:
    static constexpr Vector2 At{16, 5};

    std::vector<Gfx::Bitmap> Play(int chapter) {
        auto pickup = Round("EnergyBodyClip", "pickup", At, 0.5f, false, true);
        pickup->Get("config").AsHashtable()->Set("viewType", "McEnergyView");
        pickup->Get("config").AsHashtable()->Set("scale", Vector2(1, 1));
        LoadHero({At.X + 0.3f, 8}, {pickup}, true, std::nullopt, chapter);
        auto shot = [this] { return Shot(At + Vector2(0, -1), 160, 200); };
        std::vector<Gfx::Bitmap> frames;
        harness.Step(30);
        frames.push_back(shot());
        harness.Step(10);
        frames.push_back(shot());
        // The hero falls 1.4 s after the start, through the pickup.
        harness.Step(60 + 20);
        frames.push_back(shot());
        Game().SoftRestart();
        harness.Step(40);
        frames.push_back(shot());
        return frames;
    }
};

TEST_F(LightsLooksTest, EachLookShowsTheLightsCirclingAndFlyingToTheHero) {
    for (int chapter = 0; chapter < Testing::LookCount; ++chapter) {
        SCOPED_TRACE(chapter);
        EXPECT_TRUE(LooksAsApproved(Play(chapter), "lights", chapter));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
