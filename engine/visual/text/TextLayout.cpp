#include "engine/visual/text/TextLayout.h"

#include <algorithm>

#include "engine/graphics/IRenderer.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Visual::Text {

namespace {

// Fills the lines in place: a label laid out again keeps its lines' strings, so relaying text of
// the same shape allocates nothing.
class LineWriter {
public:
    explicit LineWriter(std::vector<TextLine>& lines) : lines_(lines) {}

    std::string& Current() {
        if (count_ == lines_.size()) {
            lines_.emplace_back();
        }
        return lines_[count_].Text;
    }

    void Begin() { Current().clear(); }

    void End(Graphics::IFontFace& face, float emSize, Vector2 margin, float& widest) {
        TextLine& line = lines_[count_++];
        const float advance = line.Text.empty() ? 0.0f : face.MeasureText(line.Text, emSize);
        line.Width = advance + 2 * margin.X;
        widest = std::max(widest, line.Width);
    }

    void Finish() { lines_.resize(count_); }

private:
    std::vector<TextLine>& lines_;
    std::size_t count_ = 0;
};

}  // namespace

Vector2 TextLayout::Build(std::string_view text, Graphics::IFontFace& face, float emSize, float lineHeight,
                          float lineSpacing, Vector2 margin, std::vector<TextLine>& lines) {
    LineWriter writer(lines);
    float widest = 0;
    float height = 2 * margin.Y + lineHeight + lineSpacing;
    writer.Begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            continue;
        }
        if (c == '\n') {
            if (i + 1 < text.size()) {
                height += lineHeight + lineSpacing;
            }
            writer.End(face, emSize, margin, widest);
            writer.Begin();
            continue;
        }
        // U+00A0 (no-break space) is the two bytes C2 A0 in UTF-8; a C2 byte always leads a
        // sequence, so the pair cannot be the tail of another character.
        if (static_cast<unsigned char>(c) == 0xC2 && i + 1 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            writer.Current().push_back(' ');
            ++i;
            continue;
        }
        writer.Current().push_back(c);
    }
    writer.End(face, emSize, margin, widest);
    writer.Finish();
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
