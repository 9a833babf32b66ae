#include "tools/content/levels/Showcases.h"

namespace Velvane::SampleContent {

// Builders of the showcases, each in showcases/<what it shows>.cpp.
void BuildRopes(LevelSketch& level);
void BuildFurAndProps(LevelSketch& sketch);
void BuildShortGroundRing(LevelSketch& level);
void BuildTallGround(LevelSketch& level);
void BuildGroundCeiling(LevelSketch& level);
void BuildFlies(LevelSketch& level);
void BuildHeroSlope(LevelSketch& level);
void BuildHeroFall(LevelSketch& level);

std::span<const Showcase> Showcases() {
    // Level file numbers as the level table orders them: the first levels of each chapter each
    // teach one kind of object.
    static const Showcase table[] = {
        {0, nullptr, "the plain level: ground, exit and hero"},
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
    };
    return table;
}

}  // namespace Velvane::SampleContent
