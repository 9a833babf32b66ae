#include "controls/ClickListener.h"

#include <gtest/gtest.h>

#include "controls/RadiusClickListener.h"
#include "engine/input/Touch.h"
#include "engine/visual/RootNode.h"
#include "tests/controls/ControlsFixture.h"

namespace Velvane::Controls {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Input::Touch;
using Testing::ControlsFixture;

class ClickListenerTest : public ControlsFixture {
protected:
    void Count(ClickListener& listener) {
        listener.Click().AddListener(Pelmora2D::ActionOf<Touch*>([this](Touch* touch) {
            ++clicks;
            lastTouch = touch;
        }));
        listener.Click().AddListener([this] { ++plainClicks; });
    }

    // The canvas point of a point of the root (pixels, y up from the bottom).
    Vector2 Canvas(Vector2 root) const { return {root.X, CanvasHeight - root.Y}; }

    // A finger down at one canvas point, moved to another, and lifted, a frame each.
    void Drag(Vector2 from, Vector2 to) {
        input.SetTouch(1, from.X, from.Y);
        Step();
        input.SetTouch(1, to.X, to.Y);
        Step();
        input.RemoveTouch(1);
        Step();
    }

    int clicks = 0;
    int plainClicks = 0;
    Touch* lastTouch = nullptr;
};

TEST_F(ClickListenerTest, AShortTouchClicksAndOneThatWandersDoesNot) {
    ClickListener listener(0);
    Count(listener);
    EXPECT_TRUE(listener.Registered());
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(lastTouch, nullptr);
    // The typed listeners get the touch, then the plain ones are raised.
    EXPECT_EQ(plainClicks, 1);

    // Tolerance is in the root's units, which are canvas pixels here.
    Drag({100, 100}, {120, 100});
    EXPECT_EQ(clicks, 2);
    Drag({100, 100}, {121, 100});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(listener.HeldCount(), 0u);

    listener.SetEnabled(false);
    Tap({300, 300});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(listener.HeldCount(), 0u);

    listener.Remove();
    listener.Remove();
    EXPECT_FALSE(listener.Registered());
    listener.SetEnabled(true);
    Tap({300, 300});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ClickListenerTest, ARadiusListenerTakesTouchesStrictlyInsideItsRadiusWhileItsNodeShows) {
    // Straight under the root, so node units are canvas pixels.
    auto planet = Pelmora2D::Visual::Node::Create<Pelmora2D::Visual::Node>();
    planet->SetPosition({320, 180});
    game.Root().AddChild(planet, 0);
    RadiusClickListener listener(*planet, 90, 0);
    listener.SetTolerance(40);
    listener.SetCheckDistance(true);
    Count(listener);

    auto tapAt = [this](Vector2 root) {
        const Vector2 canvas = Canvas(root);
        input.SetTouch(1, canvas.X, canvas.Y);
        Step();
        input.RemoveTouch(1);
        Step();
    };
    tapAt({320 + 90, 180});
    EXPECT_EQ(clicks, 0);
    tapAt({320, 180 - 89.5f});
    EXPECT_EQ(clicks, 1);

    // Hidden while the touch is held: no click.
    input.SetTouch(1, 320, 180);
    Step();
    planet->SetVisible(false);
    input.RemoveTouch(1);
    Step();
    EXPECT_EQ(clicks, 1);
    planet->SetVisible(true);

    // Moving farther than the tolerance drops the touch, even on the planet.
    Drag({300, 180}, {341, 180});
    EXPECT_EQ(clicks, 1);
    // So does leaving the planet.
    Drag({380, 180}, {411, 180});
    EXPECT_EQ(clicks, 1);
    // Off the stage the planet is under no touch.
    planet->RemoveFromParent();
    tapAt({320, 180});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Velvane::Controls
