#include "tools/content/levels/Showcases.h"

namespace Velvane::SampleContent {

// Builders of the showcases, each in showcases/<what it shows>.cpp.
void BuildFlies(LevelSketch& level);

std::span<const Showcase> Showcases() {
    // Level file numbers as the level table orders them: the first levels of each chapter each
    // teach one kind of object.
    static const Showcase table[] = {
        {0, nullptr, "the plain level: ground, exit and hero"},
        {121, &BuildFlies, "flies with their monster eyes, in the black look, and a vine item that makes nothing"},
        {153, &BuildFlies, "flies with their monster eyes, and a vine item that makes nothing"},
    };
    return table;
}

}  // namespace Velvane::SampleContent
