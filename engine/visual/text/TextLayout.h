#pragma once

#include <string_view>
#include <vector>

#include "engine/util/Vector.h"
#include "engine/visual/text/TextAlign.h"
#include "engine/visual/text/TextLine.h"

namespace Pelmora2D::Graphics {
class IFontFace;
}

namespace Pelmora2D::Visual::Text {

// Splits label text into lines and measures them. Lines break only at line feeds (no word
// wrapping); carriage returns are dropped and a no-break space counts as a blank.
class TextLayout {
public:
    TextLayout() = delete;

    // Replaces lines with the lines of text (UTF-8), each measured with face at emSize plus
    // 2 x margin.X. A final line feed leaves an empty last line. Returns the text size: the widest
    // line by 2 x margin.Y plus one lineHeight + lineSpacing per line, where a final line feed
    // adds no height.
    static Vector2 Build(std::string_view text, Graphics::IFontFace& face, float emSize, float lineHeight,
                         float lineSpacing, Vector2 margin, std::vector<TextLine>& lines);

    // Where a line of lineWidth starts in a box of boxWidth: Left 0, Right boxWidth - lineWidth,
    // Center half of that. Any other value is an InvalidOperationException.
    static float LineOffset(TextAlign align, float boxWidth, float lineWidth);
};

}  // namespace Pelmora2D::Visual::Text
