/*
 * Tests the letterbox stripes of MovieStripesView and the back button of BackMovieStripes. The
 * stripes are created off-screen, and Show slides each one 80 units in; the optional layer behind
 * them is checked for opacity and colour. A BackMovieStripes fades its button in by itself, is
 * compared with a stored corner image after Show, and fires its exit event on the first tap only.
 */
#include <gtest/gtest.h>

#include "content/tables/VelvaneConstants.h"
#include "controls/Button.h"
#include "controls/MovieStripesView.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/Sprite.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/FrameStrip.h"
#include "tests/support/GoldenImage.h"

namespace Velvane::Controls {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Testing::ControlsFixture;

class MovieStripesViewTest : public ControlsFixture {};

TEST_F(MovieStripesViewTest, TheStripesSlideInToCoverTheTopAndBottomOfTheScreen) {
    const struct {
        bool tinted;
        bool withLayer;
        float layerOpacity;
    } cases[] = {{false, false, 0}, {false, true, 0.3f}, {true, true, 0.6f}};
    const Vector2 root = game.RootSize();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tinted) + std::to_string(c.withLayer));
        auto view = Node::Create<MovieStripesView>(c.tinted, c.withLayer);
        screen->AddChild(view, 0);
        // Each stripe hangs 80 units below its position. The bottom stripe therefore starts
        // covering -84 to -4 and the top one root.Y + 4 to root.Y + 84, both fully off-screen.
        EXPECT_EQ(view->BottomStripe()->Position(), (Vector2{0, -4}));
        EXPECT_EQ(view->TopStripe()->Position(), (Vector2{0, root.Y + 84}));
        // Size times scale gives the drawn extent: the full root width by 80 units.
        EXPECT_EQ(view->TopStripe()->Size() * view->TopStripe()->ScaleVec(), (Vector2{root.X, 80}));
        EXPECT_EQ(view->Layer() != nullptr, c.withLayer);
        view->Show();
        // Half-way through the 0.8 s cubic ease-in the stripes have come an eighth of their 80.
        StepSeconds(0.4f);
        EXPECT_NEAR(view->BottomStripe()->Y(), -4.0f + 10, 1.5f);
        EXPECT_NEAR(view->TopStripe()->Y(), root.Y + 84 - 10, 1.5f);
        // After 0.9 s in total the 0.8 s slide has finished, and each stripe has moved exactly 80
        // units: the bottom one from -4 to 76, the top one from root.Y + 84 to root.Y + 4.
        StepSeconds(0.5f);
        EXPECT_EQ(view->BottomStripe()->Position(), (Vector2{0, 76}));
        EXPECT_EQ(view->TopStripe()->Position(), (Vector2{0, root.Y + 4}));
        if (view->Layer()) {
            EXPECT_FLOAT_EQ(view->Layer()->OpacityFloat(), c.layerOpacity);
            EXPECT_EQ(view->Layer()->Color(), c.tinted ? Content::VelvaneConstants::DarkBlueColor
                                                       : Pelmora2D::Graphics::Color::White());
        }
        // Each stripe hangs 80 units below its position: the bottom one now covers 0 to 76.
        const Vector2 bottom = PositionInViews(*view->BottomStripe());
        EXPECT_NEAR(bottom.Y, 76, 1e-3f);
        // Removing the view leaves the screen empty for the next case.
        view->RemoveFromParent();
    }
}

TEST_F(MovieStripesViewTest, TheEndingsBackButtonFadesInAndExitsOnce) {
    auto view = Node::Create<BackMovieStripes>();
    screen->AddChild(view, 0);
    int exits = 0;
    view->ExitEvent().AddListener([&exits] { ++exits; });
    EXPECT_TRUE(view->BackButton()->Visible());
    EXPECT_EQ(view->BackButton()->OpacityFloat(), 0.0f);
    EXPECT_EQ(view->BackButton()->Position(), game.RootSize() - Vector2(60, 60));
    // Without any call to Show, the button reaches full opacity and a scale of 1.3 within 2.1 s.
    StepSeconds(2.1f);
    EXPECT_EQ(view->BackButton()->OpacityFloat(), 1.0f);
    EXPECT_FLOAT_EQ(view->BackButton()->Scale(), 1.3f);
    // The grey button stands over the top stripe in the screen's corner (a stored picture; the
    // tolerance of 8 per channel only absorbs another compiler's rounding).
    view->Show();
    StepSeconds(1.0f);
    Gfx::Bitmap corner = Velvane::Testing::Crop(DrawFrame(), CanvasWidth - 80, 0, 80, 80);
    EXPECT_TRUE(Velvane::Testing::MatchesGoldenImage(corner.View(), Here() / "golden" / "ending-back-button.png", 8));
    // Both taps land at the button's position, 60 units in from the root's top-right corner.
    Tap(game.RootSize() - Vector2(60, 60));
    StepSeconds(0.6f);
    Tap(game.RootSize() - Vector2(60, 60));
    // The second tap, 0.6 s after the first, does not raise the exit event again.
    EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace Velvane::Controls
