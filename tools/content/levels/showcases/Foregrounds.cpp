#include <string>
#include <utility>

#include "tools/content/levels/Showcases.h"
#include "tools/content/levels/showcases/ShowcaseItems.h"

// Foregrounds in front of the play, over the plain level whose hero rolls into the exit by itself:
// pulsing lights high over the slope and cacti at the level's bottom corners, which take the
// look's own art. The level's light shines from high over its middle, where the black look has it.
namespace Velvane::SampleContent {

using Pelmora2D::Vector2;

void BuildForegrounds(LevelSketch& level) {
    level.Items.push_back(
        ForegroundItem("AlphaForeground", "McLightView1", level.GroundAt(0.35f) + Vector2(0, 7.0f),
                       {{"alphaStep", "1.2"}, {"minimumAlpha", "0.2"}, {"maximumAlpha", "0.9"}}));
    level.Items.push_back(
        ForegroundItem("AlphaForeground", "McLightView7", level.GroundAt(0.7f) + Vector2(0, 8.0f),
                       {{"alphaStep", "0.8"}, {"minimumAlpha", "0.4"}, {"maximumAlpha", "1"}}));
    level.Items.push_back(
        ForegroundItem("KaktusForeground", "McKaktusView0", level.GroundAt(0.04f) + Vector2(0, 0.3f)));
    level.Items.push_back(ForegroundItem("KaktusForeground", "McKaktusView0",
                                         level.GroundAt(0.97f) + Vector2(0, 0.3f), {{"flipX", "true"}}));

    // The light of the black look: above the middle of the level, twice the design screen's height
    // (640 level pixels) up.
    ItemDescription light;
    light.Type = "lightPoint";
    light.Position = {level.Level.Width / 2 / 30.0f, 2 * 640 / 30.0f};
    level.Items.push_back(std::move(light));
}

}  // namespace Velvane::SampleContent
