#pragma once

#include <string>

namespace Pelmora2D::Visual::Text {

// One laid-out line of a label.
struct TextLine {
    std::string Text;
    // The measured advance width of Text plus the horizontal margin on both sides, design units.
    float Width = 0;
};

}  // namespace Pelmora2D::Visual::Text
