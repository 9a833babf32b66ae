#include "tools/content/levels/showcases/ShowcaseItems.h"
#include "tools/content/levels/showcases/StaticGround.h"

namespace Velvane::SampleContent {

using Pelmora2D::Vector2;

namespace {

ItemDescription Portal(const char* id, Vector2 position) {
    ItemDescription portal = RoundBody("TeleportBodyClip", "McTeleportView", id, position, 0.8f);
    portal.Sensor = true;
    portal.Config = {{"color", "0"}, {"limitSpeed", "True"}};
    return portal;
}

}  // namespace

// Two portals of one colour: the hero rolls down the slope into the first and drops out of the
// second over the exit, its speed capped.
void BuildPortals(LevelSketch& level) {
    MakeStaticGround(level);
    const Vector2 overExit = level.Exit.Position + Vector2(0, 4.0f);
    level.Items.push_back(Portal("entry", level.GroundAt(0.4f) + Vector2(0, 0.9f)));
    level.Items.push_back(Portal("exitPortal", overExit));
}

}  // namespace Velvane::SampleContent
