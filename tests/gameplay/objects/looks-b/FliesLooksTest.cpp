#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/objects/FlyBodyClip.h"
#include "tests/gameplay/objects/looks-b/LooksTesting.h"

// The fly in every look (its body and wings are the same art everywhere; its eyeball is the look's
// monster eyeball). A small stone of the level stands beside the fly's home, under its
// right half. The strip, left to right: settled at home with folded wings, in front of the stone;
// just taken off, wings spread, behind the stone (flying flies go to the background); flying to the
// right, tilted clockwise against its way and looking right; flying to the left, tilted
// counter-clockwise and looking left (both away from the stone); landed again, wings folded, in
// front of the stone.
namespace Velvane::Gameplay {
namespace {

using Testing::LookPictures;

class FliesLooksTest : public LookPictures {
protected:
    static constexpr Vector2 Home{16, 8};

    static std::shared_ptr<Hashtable> FlyItem() {
        auto item = Item(Config({{"type", "body"}, {"clipType", "FlyBodyClip"}, {"id", "fly"}, {"dynamic", "true"}}),
                         Home);
        auto circle = std::make_shared<Hashtable>();
        circle->Set("config", Config({{"type", "circle"}}));
        circle->Set("position", Vector2(0, 0));
        circle->Set("radius", "0.3");
        item->Set("shapes", std::make_shared<List>(List{circle}));
        return item;
    }

    // Clear of the box, where the fly is shown flying.
    static constexpr Vector2 Away{13, 8};

    // Keeps the fly at the point moving with the velocity for the frames.
    void Hold(FlyBodyClip& fly, Vector2 at, Vector2 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            fly.Body().SetTransform(at, 0);
            fly.Body().SetLinearVelocity(velocity);
            harness.Step();
        }
    }

    std::vector<Gfx::Bitmap> Play(int chapter) {
        // The box first, so that at the same layer the fly is drawn over it.
        LoadHero(OnFloor(3),
                 {Box("box", Home + Vector2(0.45f, -0.15f), {0.2f, 0.2f},
                      {{"viewType", "McStoneView0"}, {"scale", Vector2(0.35f, 0.35f)}}),
                  FlyItem()},
                 true, std::nullopt, chapter);
        auto& fly = dynamic_cast<FlyBodyClip&>(*Builder().ClipById("fly"));
        auto shot = [this] { return Shot(Home, 110, 90); };
        std::vector<Gfx::Bitmap> frames;
        harness.Step(40);
        frames.push_back(shot());
        fly.StartFly();
        Hold(fly, Home, {0, 0}, 40);
        frames.push_back(shot());
        Hold(fly, Away, {3, 0}, 20);
        frames.push_back(Shot(Away, 110, 90));
        Hold(fly, Away, {-3, 0}, 40);
        frames.push_back(Shot(Away, 110, 90));
        fly.EndFly();
        Hold(fly, Home, {0, 0}, 60);
        frames.push_back(shot());
        return frames;
    }
};

TEST_F(FliesLooksTest, EachLookShowsTheFlyTiltingBothWaysAndGoingBehindWhenItFlies) {
    for (int chapter = 0; chapter < Testing::LookCount; ++chapter) {
        SCOPED_TRACE(chapter);
        EXPECT_TRUE(LooksAsApproved(Play(chapter), "flies", chapter));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
