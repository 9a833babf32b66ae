#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/CompositeFormat.h"
#include "engine/visual/AnchorNode.h"
#include "engine/visual/text/TextAlign.h"
#include "engine/visual/text/TextLine.h"

namespace Pelmora2D::Visual::Text {

class FontRegistry;

// A text node: its text laid out in lines (line feeds only, no wrapping) in the face of the font
// registry it was made with, each line aligned in the box and drawn through the renderer.
//
// Layout is lazy: changing the text only marks it; the next update while the label is on stage
// lays it out (measuring with the face) and, with AutoSize, makes the box the text's size. Size and
// the bounds follow the laid-out text (BoundsFollowText) or the box.
//
// Lines are LineHeight + LineSpacing apart, LineHeight = font size x 1.7392857 x the registry's
// scale; the face is used at EmSize, the size whose ascent-to-descent span is one LineHeight. A
// margin of 2 design units surrounds the text.
//
// Drawing submits the sprites collected so far first, so the text lies over what the tree drew
// before it. A label whose face was disposed (the game loaded the fonts of another language) takes
// the game's current face at its next update or draw and lays its text out again.
class Label : public AnchorNode {
public:
    // The margin around the text, design units.
    static constexpr Vector2 Margin{2, 2};

    // With the game's current fonts (Pelmora2DGame::Fonts: an InvalidOperationException before
    // LoadFonts).
    Label(float fontSize, Vector2 boxSize);
    // With the given fonts (tools and tests); the label keeps a reference to their face.
    Label(const FontRegistry& fonts, float fontSize, Vector2 boxSize);

    // ---- text ----
    const std::string& TextString() const noexcept { return text_; }
    void SetTextString(std::string_view text);
    // Appends text and a line feed.
    void AppendLine(std::string_view text);
    // Appends format with its "{0}" placeholders filled by argument (CompositeFormat.h). A bad
    // format fails and leaves the text as it was.
    void AppendFormat(std::string_view format, const FormatArgument& argument);
    bool TextDirty() const noexcept { return textDirty_; }

    // ---- layout ----
    const std::vector<TextLine>& Lines() const noexcept { return lines_; }
    // The size of the last layout (the widest line by the height of all lines with the margin).
    Vector2 TextSize() const noexcept { return textSize_; }
    Vector2 BoxSize() const noexcept { return boxSize_; }
    void SetBoxSize(Vector2 value);

    const std::shared_ptr<Graphics::IFontFace>& Face() const noexcept { return face_; }
    float FontSize() const noexcept { return fontSize_; }
    float LineHeight() const noexcept { return lineHeight_; }
    float EmSize() const noexcept { return emSize_; }

    TextAlign Align() const noexcept { return align_; }
    void SetAlign(TextAlign value);
    float LineSpacing() const noexcept { return lineSpacing_; }
    // Marks the text for a new layout when it changes.
    void SetLineSpacing(float value);
    bool AutoSize() const noexcept { return autoSize_; }
    // Takes effect at the next layout, which it asks for.
    void SetAutoSize(bool value);
    bool BoundsFollowText() const noexcept { return boundsFollowText_; }
    void SetBoundsFollowText(bool value);

    // A vertical anchor for the whole text: at the next update it becomes AnchorY divided by the
    // number of lines (when there are lines) and is dropped. Setting Anchor drops it too.
    std::optional<float> LineAnchor() const noexcept { return lineAnchor_; }
    void SetLineAnchor(std::optional<float> value) noexcept { lineAnchor_ = value; }

    // ---- anchored node ----
    Vector2 Anchor() const override { return anchor_; }
    void SetAnchor(Vector2 value) override;
    // The text size while BoundsFollowText, else the box size.
    Vector2 Size() const override;
    // The anchored size, moved along x by the alignment of the text in the box while
    // BoundsFollowText.
    RectangleFloat CalculateBounds() override;

    void Update(float dt) override;
    // Text does not join the sprite batch.
    void BeginDraw(const VisualState& state) override;
    void DrawSprite(const VisualState& state, Graphics::Color color) override;

private:
    void TakeFonts(const FontRegistry& fonts);
    void Layout();
    // After the game replaced its fonts: the game's face in place of a disposed one. True when the
    // face changed.
    bool RenewDisposedFace();

    Vector2 boxSize_;
    std::string text_;
    std::vector<TextLine> lines_;
    std::shared_ptr<Graphics::IFontFace> face_;
    float lineHeight_ = 0;
    float emSize_ = 0;
    float fontSize_;
    TextAlign align_ = TextAlign::Left;
    float lineSpacing_ = 0;
    bool autoSize_ = false;
    bool textDirty_ = true;
    bool boundsFollowText_ = true;
    std::optional<float> lineAnchor_;
    Vector2 textSize_{0, 0};
};

}  // namespace Pelmora2D::Visual::Text
