#include "tools/content/levels/Showcases.h"

namespace Velvane::SampleContent {

// Builders of the showcases, each in showcases/<what it shows>.cpp.
void BuildHeroSlope(LevelSketch& level);
void BuildHeroFall(LevelSketch& level);

std::span<const Showcase> Showcases() {
    // Level file numbers as the level table orders them: the first levels of each chapter each
    // teach one kind of object.
    static const Showcase table[] = {
        {0, nullptr, "the plain level: ground, exit and hero"},
        {4, &BuildHeroSlope, "the hero rolls down a firm slope into the exit"},
        {35, &BuildHeroFall, "the hero falls through a pit out of the level"},
    };
    return table;
}

}  // namespace Velvane::SampleContent
