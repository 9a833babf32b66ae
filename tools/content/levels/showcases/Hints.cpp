#include <string>
#include <utility>

#include "tools/content/levels/Showcases.h"
#include "tools/content/levels/showcases/ShowcaseItems.h"
#include "tools/content/levels/showcases/RoundItem.h"

// Tutorial hints beside the objects they explain, each on the showcase of its objects.
namespace Velvane::SampleContent {

using Pelmora2D::Vector2;

void BuildTentacles(LevelSketch& level);
void BuildPortals(LevelSketch& level);
void BuildSucker(LevelSketch& level);
void BuildTrampoline(LevelSketch& level);
void BuildBalloon(LevelSketch& level);
void BuildMovableRoot(LevelSketch& level);
void BuildMovableSpring(LevelSketch& level);
void BuildRotatableSpring(LevelSketch& level);
void BuildSpringSucker(LevelSketch& level);

namespace {

// A hint item of the class showing the art and the message under it (metres).
ItemDescription Hint(std::string clipType, std::string viewType, std::string key, Vector2 position) {
    ItemDescription item;
    item.Type = "hint";
    item.ClipType = std::move(clipType);
    item.ViewType = std::move(viewType);
    item.Position = position;
    item.ConfigBags = {{"textData",
                        {{{"text", std::move(key)}, {"fontSize", "28"}, {"textAlign", "center"}},
                         {{"textSize", Vector2(240, 60)}, {"textPosition", Vector2(0, -50)}}}}};
    return item;
}

// The place of the first item of the class (its root, for a rope).
Vector2 PositionOf(const LevelSketch& level, const std::string& clipType) {
    for (const ItemDescription& item : level.Items) {
        if (item.ClipType == clipType) {
            return item.Position;
        }
    }
    return level.GroundAt(0.5f);
}

}  // namespace

// Two tentacles: the first hint asks for a link and goes when one is made, the second shows while
// the hero hangs on and goes at the release; a welcome text and a push hint come by the clock.
// Two strong tentacles further on have the hint of holding both.
void BuildTentacleHints(LevelSketch& level) {
    // Read before adding: the hero lives among the items, which adding may move.
    const Vector2 hero = level.Hero.Position;
    BuildTentacles(level);
    const Vector2 root = PositionOf(level, "SnotBodyClip");
    level.Items.push_back(
        Hint("SnotLinkHint", "McSnotHintView", "HINT_LINK_TENTACLE", root + Vector2(1.5f, -1.0f)));
    level.Items.push_back(Hint("SnotReleaseHint", "McSnotReleaseHintView", "HINT_RELEASE_TENTACLE",
                               root + Vector2(1.5f, 1.0f)));
    level.Items.push_back(
        Hint("FadeHint", "McGroundHintView", "HINT_WELCOME", level.GroundAt(0.7f) + Vector2(0, 5.0f)));
    level.Items.push_back(Hint("MoveCharHint", "McMoveHintView", "HINT_MOVE_HERO", hero + Vector2(0, 3.0f)));
    // Two strong tentacles further on: holding both shows the last hint.
    for (float t : {0.72f, 0.84f}) {
        const Vector2 strong = level.GroundAt(t) + Vector2(0, 6.0f);
        level.Items.push_back(
            RopeItem("strongSnot", "StrongSnotBodyClip", strong, strong + Vector2(0, -2.5f)));
    }
    level.Items.push_back(Hint("MultitouchHint", "McMultitouchHintView", "HINT_MULTITOUCH",
                               level.GroundAt(0.78f) + Vector2(0, 8.0f)));
}

// The entry portal's hint goes when the hero uses it; the second shows then, by the exit portal.
void BuildPortalHints(LevelSketch& level) {
    BuildPortals(level);
    const Vector2 entry = PositionOf(level, "TeleportBodyClip");
    level.Items.push_back(Hint("PortalHint", "McPortalHintView", "HINT_PORTAL", entry + Vector2(0, 2.5f)));
    level.Items.push_back(
        Hint("Portal2Hint", "McPortal2HintView", "HINT_PORTAL2", entry + Vector2(2.0f, 3.5f)));
    // A light on the way, with its hint.
    ItemDescription light =
        RoundItem("EnergyBodyClip", "McEnergyView", level.GroundAt(0.25f) + Vector2(0, 0.9f), 0.5f);
    light.Sensor = true;
    const Vector2 lightAt = light.Position;
    level.Items.push_back(std::move(light));
    level.Items.push_back(Hint("LightsHint", "McLightsHintView", "HINT_LIGHTS", lightAt + Vector2(0, 2.0f)));
}

// The sucker asks for its bar; once built, the second hint tells how to take it away.
void BuildSuckerHints(LevelSketch& level) {
    BuildSucker(level);
    const Vector2 sucker = PositionOf(level, "SuckerBodyClip");
    level.Items.push_back(
        Hint("BridgeHint", "McBridgeHintView", "HINT_BRIDGE", sucker + Vector2(1.5f, 2.5f)));
    level.Items.push_back(
        Hint("BridgeHideHint", "McBridgeHideHintView", "HINT_BRIDGE_HIDE", sucker + Vector2(1.5f, 4.0f)));
}

// The band's hint shows when the hero first touches it.
void BuildTrampolineHints(LevelSketch& level) {
    BuildTrampoline(level);
    const Vector2 left = PositionOf(level, "TrampolineBodyClip");
    level.Items.push_back(
        Hint("SlingshotHint", "McSlingshotHintView", "HINT_SLINGSHOT", left + Vector2(3.3f, 2.5f)));
}

// The balloon's hint, until the balloon takes the hero.
void BuildBalloonHints(LevelSketch& level) {
    BuildBalloon(level);
    const Vector2 balloon = PositionOf(level, "BaloonBodyClip");
    level.Items.push_back(Hint("AmieHint", "McAmieHintView", "HINT_AMIE", balloon + Vector2(0, 2.5f)));
}

// The movable root's hint, until the root leaves its first place.
void BuildMovableRootHints(LevelSketch& level) {
    BuildMovableRoot(level);
    const Vector2 root = PositionOf(level, "SnotBodyClip");
    level.Items.push_back(Hint("MoveHint", "McMoveHintView", "HINT_MOVE_ROOT", root + Vector2(2.5f, 1.0f)));
}

// The track block's hint over the block that carries a spring, until the block is dragged.
void BuildMovableSpringHints(LevelSketch& level) {
    BuildMovableSpring(level);
    const Vector2 block = PositionOf(level, "DragableBodyClip");
    level.Items.push_back(Hint("RelsHint", "McRelsHintView", "HINT_RELS", block + Vector2(3.0f, -0.5f)));
}

// The aimed spring's hint beside its ring, until the spring is turned an eighth of a turn.
void BuildRotatableSpringHints(LevelSketch& level) {
    BuildRotatableSpring(level);
    const Vector2 spring = PositionOf(level, "RotatableSpringBodyClip");
    level.Items.push_back(Hint("RotatableSpringHint", "McRotatableSpringHintView", "HINT_ROTATE_SPRING",
                               spring + Vector2(2.0f, 1.5f)));
}

// The springy bar's hint by the sucker with its preset bar, until the hero bounces on it.
void BuildSpringSuckerHints(LevelSketch& level) {
    BuildSpringSucker(level);
    const Vector2 sucker = PositionOf(level, "SpringSuckerBodyClip");
    level.Items.push_back(Hint("SpringBridgeHint", "McSpringBridgeHintView", "HINT_SPRING_BRIDGE",
                               sucker + Vector2(1.0f, 2.5f)));
}

}  // namespace Velvane::SampleContent
