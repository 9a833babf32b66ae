#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/util/VectorUtil.h"
#include "gameplay/objects/springs/RotatableSpringBodyClip.h"
#include "gameplay/objects/suckers/SpringSuckerBodyClip.h"
#include "gameplay/objects/suckers/SuckerBodyClip.h"
#include "tests/gameplay/objects/looks/LooksTesting.h"
#include "tests/gameplay/objects/springs/SpringFixture.h"
#include "tests/gameplay/objects/suckers/SuckerTesting.h"

// Springs and suckers as the player sees them in each look: a fixed spring the hero falls into, an
// aimed spring with its ring, a plain sucker and a springy one with a preset bar. One picture per
// look, a row per moment, a column per object:
//   row 1, at rest: the spring's view and shadow of the look, the ring and its marker, the sucker's
//     base, frame and start art, the springy sucker's preset bar toward -x;
//   row 2, the hero swallowed and held in the throat; the aimed spring turned counter-clockwise by a
//     finger on its ring (ring bright, marker on the finger); the sucker's bar dragged out to the
//     lower left (neck, end and highlight, the eye open);
//   row 3, the hero shot up along the spring's axis with a puff; the aimed spring turned clockwise
//     past its start; the bar dragged again to the lower right and built anew there;
//   row 4, a finger holds a new drag from the sucker's base out to the upper left: the frame
//     brightened, the half-opaque grey preview of neck and end art pointing at the finger, the
//     end art over the neck's end, the built bar still standing until the finger lets go.
namespace Velvane::Gameplay {
namespace {

using Testing::SpringFixture;

class SpringLooksTest : public SpringFixture, public ::testing::WithParamInterface<int> {
protected:
    SpringLooksTest() : SpringFixture(Testing::PictureCanvasWidth, Testing::PictureCanvasHeight) {}

    static constexpr Vector2 SpringAt{4, FloorTop};
    static constexpr Vector2 AimedAt{11, 5};
    static constexpr Vector2 SuckerAt{19, 6};
    static constexpr Vector2 SpringySuckerAt{28.5f, 6};

    static std::shared_ptr<Hashtable> Sucker(Vector2 position, const std::string& clipType, const std::string& id,
                                             const char* width, bool preset) {
        return Testing::SuckerItem(position, clipType, preset, id, width);
    }

    std::vector<Gfx::Bitmap> Row() const {
        std::vector<Gfx::Bitmap> row;
        row.push_back(harness.Picture({4, 3.2f}, 90, 110));
        row.push_back(harness.Picture(AimedAt, 150, 150));
        row.push_back(harness.Picture({19, 5}, 150, 110));
        row.push_back(harness.Picture({27.5f, 6}, 90, 60));
        return row;
    }

    // A point on the aimed spring's ring (2.6666667 m from its centre) at the angle.
    static Vector2 OnRing(float angle) { return AimedAt + Pelmora2D::VectorUtil::ToVector(2.6666667f, angle); }
};

TEST_P(SpringLooksTest, EachSpringAndSuckerAsThePlayerSeesIt) {
    LoadHero({SpringAt.X, 6},
             {Spring(SpringAt), RotatableSpring(AimedAt), Sucker(SuckerAt, "SuckerBodyClip", "sucker", "200", false),
              Sucker(SpringySuckerAt, "SpringSuckerBodyClip", "springy", "150", true)},
             true, std::nullopt, GetParam());
    Testing::Backdrop(Game());
    auto& spring = ClipOf("spring");
    auto& sucker = ClipOf<SuckerBodyClip>("sucker");
    harness.Step(FramesUntilPlaying - 10);
    std::vector<std::vector<Gfx::Bitmap>> rows;
    rows.push_back(Row());

    // Held; the ring turned counter-clockwise; the bar out to the lower left.
    ASSERT_TRUE(StepUntil([&] { return spring.Loaded(); }, 400));
    harness.TouchDown(1, OnRing(0));
    harness.Step();
    for (int i = 1; i <= 6; ++i) {
        harness.TouchMove(1, OnRing(1.0f * static_cast<float>(i) / 6));
        harness.Step();
    }
    harness.TouchDown(2, SuckerAt);
    harness.Step();
    harness.TouchMove(2, SuckerAt + Vector2(-2.2f, -2));
    harness.Step();
    harness.TouchUp(2);
    harness.Step(30);
    EXPECT_TRUE(sucker.HasBar());
    rows.push_back(Row());

    // Shot; the ring turned back clockwise past its start; the bar dragged to the lower right.
    Tap(SpringAt + Vector2(0, 0.7f), 3);
    for (int i = 5; i >= -6; --i) {
        harness.TouchMove(1, OnRing(1.0f * static_cast<float>(i) / 6));
        harness.Step();
    }
    harness.TouchDown(2, sucker.EndBody().Position());
    harness.Step();
    harness.TouchMove(2, SuckerAt + Vector2(2.2f, -2));
    harness.Step();
    harness.TouchUp(2);
    harness.Step(20);
    EXPECT_FALSE(spring.Loaded());
    EXPECT_TRUE(sucker.HasBar());
    rows.push_back(Row());
    harness.TouchUp(1);

    // A new drag held out to the upper left.
    harness.TouchDown(2, SuckerAt);
    harness.Step();
    harness.TouchMove(2, SuckerAt + Vector2(-2.2f, 1.2f));
    harness.Step(40);
    EXPECT_TRUE(sucker.Dragging());
    EXPECT_TRUE(sucker.HasBar());
    rows.push_back(Row());
    harness.TouchUp(2);

    EXPECT_TRUE(Testing::LooksLikeApproved(Testing::Grid(rows), "springs", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Looks, SpringLooksTest, ::testing::Range(0, 7), Testing::LookNamer());

}  // namespace
}  // namespace Velvane::Gameplay
