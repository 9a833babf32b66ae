/*
 * Binds each level file number that gets a special sample level to the builder that adds its
 * objects to the plain level, with a note of what that level shows. The builders are only declared
 * here. Showcases() hands out one static table of them. A caller looks a file number up there and
 * runs its Build on a LevelSketch of the plain level, after the hero and exit have had their
 * default places. One builder may serve two file numbers, and each hints builder runs its object's
 * builder before adding hints.
 */
#include "tools/content/levels/Showcases.h"

namespace Velvane::SampleContent {

// Builders of the showcases, each in showcases/<what it shows>.cpp.
void BuildRopes(LevelSketch& level);
void BuildFurAndProps(LevelSketch& sketch);
void BuildShortGroundRing(LevelSketch& level);
void BuildTallGround(LevelSketch& level);
void BuildGroundCeiling(LevelSketch& level);
// Shared by file numbers 121 and 153 in the table, so both get the same three flies and vine item;
// any difference between the two levels comes from the description the sketch was made from, not
// from this builder.
void BuildFlies(LevelSketch& level);
void BuildHeroSlope(LevelSketch& level);
// Backs file number 0; it only adds the rose sensor at t = 0.4 and leaves the ground, hero and
// exit of the plain level as they are.
void BuildFirstLevel(LevelSketch& level);
void BuildHeroFall(LevelSketch& level);
void BuildSpikes(LevelSketch& level);
void BuildBreakableBlocks(LevelSketch& level);
void BuildLightPickups(LevelSketch& level);
void BuildSpikesFlower(LevelSketch& level);
void BuildSpring(LevelSketch& level);
void BuildRotatableSpring(LevelSketch& level);
void BuildSucker(LevelSketch& level);
void BuildSpringSucker(LevelSketch& level);
void BuildTentacles(LevelSketch& level);
void BuildStrongAndBackTentacles(LevelSketch& level);
void BuildTrampoline(LevelSketch& level);
void BuildMovableRoot(LevelSketch& level);
void BuildBalloon(LevelSketch& level);
void BuildPortals(LevelSketch& level);
// The track block and the round block share one helper, which also flattens nothing but makes the
// ground static; the two differ only in clip and view types, so a change to the block's placement
// moves both levels.
void BuildTrackBlock(LevelSketch& level);
void BuildRoundBlock(LevelSketch& level);
void BuildRotatorWheel(LevelSketch& level);
void BuildFinale(LevelSketch& level);
// Each hints builder first calls its object's builder, then finds that object by the first item of
// its clip type and places hints relative to it; if none is found the hints fall back to the
// ground's middle, so renaming a clip type silently moves them.
void BuildTentacleHints(LevelSketch& level);
void BuildPortalHints(LevelSketch& level);
void BuildSuckerHints(LevelSketch& level);
void BuildTrampolineHints(LevelSketch& level);
void BuildBalloonHints(LevelSketch& level);
void BuildHingedGate(LevelSketch& level);
void BuildForegrounds(LevelSketch& level);
void BuildMovableSpringHints(LevelSketch& level);
void BuildJoinableSpring(LevelSketch& level);
void BuildRotatableSpringHints(LevelSketch& level);
void BuildSpringSuckerHints(LevelSketch& level);
void BuildMovableRootHints(LevelSketch& level);

// The table is a function-local static, built once on the first call and kept for the program's
// life. Its rows are not ordered by file number, so a lookup has to scan every row rather than
// search by order.
std::span<const Showcase> Showcases() {
    // Level file numbers as the level table orders them: the first levels of each chapter each
    // teach one kind of object.
    static const Showcase table[] = {
        {0, &BuildFirstLevel, "the plain level with the rose of the opening scene"},
        {45, &BuildRopes,
         "a rope of every kind: tentacles, a background tentacle, a bridge and a trampoline"},
        {305, &BuildFurAndProps, "stones, a flower stuck to a rolling stone, a cactus and swaying leaves"},
        {51, &BuildShortGroundRing, "a stone on a shelf of the ground and a ring of ground of nine parts"},
        {301, &BuildTallGround, "a tall level whose ground floats high above its bottom"},
        {171, &BuildGroundCeiling, "a ground hanging from the top: a ceiling that drops crumbs"},
        {121, &BuildFlies, "flies with their monster eyes, in the black look, and a vine item that makes nothing"},
        {153, &BuildFlies, "flies with their monster eyes, and a vine item that makes nothing"},
        {4, &BuildHeroSlope, "the hero rolls down a firm slope into the exit"},
        {35, &BuildHeroFall, "the hero falls through a pit out of the level"},
        {18, &BuildSpikes, "plain spikes beyond the exit and round spikes floating over the slope"},
        {49, &BuildBreakableBlocks, "breakable blocks: one the hero touches, one a falling stone breaks"},
        {120, &BuildLightPickups, "three light pickups on the way down: the finish scores three stars"},
        {36, &BuildSpikesFlower, "the hero-eating flower beyond the exit and a cactus on the slope"},
        {33, &BuildSpring, "the hero falls into a spring; a tap shoots it over a wall to the exit"},
        {13, &BuildRotatableSpring, "an aimed spring in the air: turn it by its ring toward the exit, then tap"},
        {16, &BuildSucker, "a sucker: drag its bar across the pit for the hero to roll over"},
        {90, &BuildSpringSucker, "a springy sucker with a preset bar bounces the hero over the pit"},
        {1, &BuildTentacles, "two grabbable tentacles over the slope that can link the hero"},
        {3, &BuildStrongAndBackTentacles, "a strong tentacle and background tentacles, hanging and floating"},
        {19, &BuildTrampoline, "a trampoline above the slope"},
        {26, &BuildMovableRoot, "a movable tentacle root and three anchor points"},
        {97, &BuildBalloon, "the balloon lifts the hero to a high exit"},
        {98, &BuildPortals, "two portals: the hero rolls into one and drops out of the other over the exit"},
        {99, &BuildTrackBlock, "a track block carrying a tentacle"},
        {105, &BuildRoundBlock, "a round block carrying a tentacle"},
        {108, &BuildRotatorWheel, "the rotator wheel with a tentacle and a stone on top"},
        {169, &BuildFinale, "the ending: the hero rolls into the final exit and the ending rose takes the lights"},
        {149, &BuildTentacleHints, "tentacle hints: link, release, welcome, push and two strong tentacles"},
        {147, &BuildPortalHints, "portal hints on the two portals, and a light pickup's hint"},
        {148, &BuildSuckerHints, "the sucker's hints: build the bar, then take it away"},
        {152, &BuildTrampolineHints, "the trampoline's hint, shown when the hero touches the band"},
        {157, &BuildBalloonHints, "the balloon's hint, until the balloon takes the hero"},
        {9, &BuildHingedGate, "a gate on a revolute joint that the hero pushes open on its way down"},
        {82, &BuildForegrounds, "pulsing lights and cacti in front of the play, and the level's light point"},
        {96, &BuildMovableSpringHints, "a spring riding a track block, with the block's hint: slide it, then tap"},
        {107, &BuildJoinableSpring, "a spring on the rotator wheel: turn the wheel to aim it, then tap"},
        {141, &BuildRotatableSpringHints, "the aimed spring's hint beside its ring"},
        {132, &BuildSpringSuckerHints, "the springy bar's hint by the sucker with its preset bar"},
        {133, &BuildMovableRootHints, "the movable root's hint by the root"},
    };
    // The 40-row array converts to a span over that static storage, which stays valid after the
    // return; no file number appears in two rows, so a scan finds at most one builder.
    return table;
}

}  // namespace Velvane::SampleContent
