#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/IVectorPositionProvider.h"
#include "gameplay/objects/BackSnotEye.h"
#include "gameplay/objects/FlowerEye.h"
#include "gameplay/objects/FlyEye.h"
#include "gameplay/objects/MonsterEye.h"
#include "gameplay/physics/Box2DConfig.h"
#include "tests/gameplay/objects/looks-b/LooksTesting.h"

// Monster eyes in every look, a row of four on the level layer: a monster eye, a background
// tentacle's eye, a fly's eye and the flower's eye (which moves as a whole, twice as far as its
// eyeball). The strip: all looking at a point far to the left, then at one far to the right, then
// up, with the first eye closed. The monster eyeball is the look's: "_6" in the bonus chapter,
// black and white ones in those looks, the plain one elsewhere.
namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Visual::Node;
using Testing::LookPictures;

class Point : public IVectorPositionProvider {
public:
    Vector2 PositionVec() const override { return at; }
    Vector2 at;
};

class EyesLooksTest : public LookPictures {
protected:
    static constexpr Vector2 RowCentre{15, 9};

    template <class Eye>
    std::shared_ptr<MonsterEye> Add(Vector2 metres) {
        auto eye = Node::Create<Eye>(&Game(), true, metres);
        eye->SetPosition(Box2DConfig::ToDesignUnits(metres));
        Game().LevelLayer()->AddChild(eye, 0);
        return eye;
    }

    std::vector<Gfx::Bitmap> Play(int chapter) {
        LoadHero(OnFloor(3), {}, true, std::nullopt, chapter);
        const std::vector<std::shared_ptr<MonsterEye>> eyes = {
            Add<MonsterEye>({12, 9}), Add<BackSnotEye>({14, 9}), Add<FlyEye>({16, 9}), Add<FlowerEye>({18, 9})};
        Point target;
        auto lookAt = [&](Vector2 at, int frames) {
            target.at = at;
            for (int i = 0; i < frames; ++i) {
                for (const auto& eye : eyes) {
                    eye->SetOverrideTarget(&target);
                    eye->UpdateNode(1.0f / 60);
                }
                harness.Step();
            }
        };
        auto shot = [this] { return Shot(RowCentre, 300, 90); };
        std::vector<Gfx::Bitmap> frames;
        lookAt({0, 9}, 40);
        frames.push_back(shot());
        lookAt({30, 9}, 60);
        frames.push_back(shot());
        eyes.front()->SetOpen(false);
        lookAt({15, 20}, 60);
        frames.push_back(shot());
        for (const auto& eye : eyes) {
            eye->SetOverrideTarget(nullptr);
        }
        return frames;
    }
};

TEST_F(EyesLooksTest, EachLookShowsItsEyesTurningBothWays) {
    for (int chapter = 0; chapter < Testing::LookCount; ++chapter) {
        SCOPED_TRACE(chapter);
        EXPECT_TRUE(LooksAsApproved(Play(chapter), "eyes", chapter));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
