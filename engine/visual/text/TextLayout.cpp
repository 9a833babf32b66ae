#include "engine/visual/text/TextLayout.h"

#include <algorithm>

#include "engine/graphics/IRenderer.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Visual::Text {

namespace {

void AddLine(std::string& current, Graphics::IFontFace& face, float emSize, Vector2 margin,
             std::vector<TextLine>& lines, float& widest) {
    const float advance = current.empty() ? 0.0f : face.MeasureText(current, emSize);
    const float width = advance + 2 * margin.X;
    lines.push_back(TextLine{current, width});
    widest = std::max(widest, width);
    current.clear();
}

}  // namespace

Vector2 TextLayout::Build(std::string_view text, Graphics::IFontFace& face, float emSize, float lineHeight,
                          float lineSpacing, Vector2 margin, std::vector<TextLine>& lines) {
    lines.clear();
    float widest = 0;
    float height = 2 * margin.Y + lineHeight + lineSpacing;
    std::string current;
    current.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            continue;
        }
        if (c == '\n') {
            if (i + 1 < text.size()) {
                height += lineHeight + lineSpacing;
            }
            AddLine(current, face, emSize, margin, lines, widest);
            continue;
        }
        // U+00A0 (no-break space) is the two bytes C2 A0 in UTF-8; a C2 byte always leads a
        // sequence, so the pair cannot be the tail of another character.
        if (static_cast<unsigned char>(c) == 0xC2 && i + 1 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            current.push_back(' ');
            ++i;
            continue;
        }
        current.push_back(c);
    }
    AddLine(current, face, emSize, margin, lines, widest);
    return {widest, height};
}

float TextLayout::LineOffset(TextAlign align, float boxWidth, float lineWidth) {
    switch (align) {
        case TextAlign::Left:
            return 0;
        case TextAlign::Right:
            return boxWidth - lineWidth;
        case TextAlign::Center:
            return (boxWidth - lineWidth) / 2;
    }
    throw InvalidOperationException("Operation is not valid due to the current state of the object.");
}

}  // namespace Pelmora2D::Visual::Text
