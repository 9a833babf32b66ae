/*
 * Implements the text node. Setters mark either the layout or only the bounds dirty, and Update
 * lays the text out through TextLayout while the label has a root. DrawSprite flushes the sprite
 * batch and sends each non-empty line to the renderer at its aligned position. RenewDisposedFace
 * swaps in the game's face when the old one was disposed.
 */
#include "engine/visual/text/Label.h"

#include "engine/core/Pelmora2DGame.h"
#include "engine/visual/BatchSelector.h"
#include "engine/visual/MatrixCache.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/text/FontRegistry.h"
#include "engine/visual/text/TextLayout.h"

namespace Pelmora2D::Visual::Text {

Label::Label(float fontSize, Vector2 boxSize) : Label(Pelmora2DGame::Fonts(), fontSize, boxSize) {}

Label::Label(const FontRegistry& fonts, float fontSize, Vector2 boxSize)
    : AnchorNode(nullptr), boxSize_(boxSize), fontSize_(fontSize) {
    anchor_ = {0, 0};
    text_.reserve(16);
    lines_.reserve(4);
    TakeFonts(fonts);
    SetColorAmount(1);
    SetUpdateChildren(false);
}

void Label::TakeFonts(const FontRegistry& fonts) {
    face_ = fonts.Face();
    // With font size 20 and scale 1.1, the line height is 20 x 1.7392857 x 1.1 ≈ 38.26.
    lineHeight_ = fontSize_ * FontRegistry::LineHeightPerFontSize * fonts.Scale();
    emSize_ = fonts.GetEmSize(lineHeight_);
}

// ---- text ----

void Label::SetTextString(std::string_view text) {
    text_.assign(text);
    textDirty_ = true;
}

void Label::AppendLine(std::string_view text) {
    text_.append(text);
    text_.push_back('\n');
    textDirty_ = true;
}

void Label::AppendFormat(std::string_view format, const FormatArgument& argument) {
    CompositeFormat::AppendFormat(text_, format, std::span<const FormatArgument>(&argument, 1));
    textDirty_ = true;
}

// ---- layout settings ----

void Label::SetBoxSize(Vector2 value) {
    // Box and alignment are used only when placing lines and bounds, so no new layout is needed.
    boxSize_ = value;
    MarkBoundsDirty();
}

void Label::SetAlign(TextAlign value) {
    align_ = value;
    MarkBoundsDirty();
}

void Label::SetLineSpacing(float value) {
    if (value != lineSpacing_) {
        lineSpacing_ = value;
        textDirty_ = true;
    }
}

void Label::SetAutoSize(bool value) {
    if (value != autoSize_) {
        autoSize_ = value;
        textDirty_ = true;
    }
}

void Label::SetBoundsFollowText(bool value) {
    boundsFollowText_ = value;
    MarkBoundsDirty();
}

void Label::SetAnchor(Vector2 value) {
    anchor_ = value;
    lineAnchor_.reset();
    MarkBoundsDirty();
}

Vector2 Label::Size() const {
    return boundsFollowText_ ? textSize_ : boxSize_;
}

RectangleFloat Label::CalculateBounds() {
    RectangleFloat bounds = AnchorNode::CalculateBounds();
    if (boundsFollowText_) {
        if (align_ == TextAlign::Right) {
            // With a box 200 wide and text 80 wide, Right moves the bounds by 120 and Center by
            // 60.
            bounds.X += boxSize_.X - bounds.Width;
        } else if (align_ == TextAlign::Center) {
            bounds.X += (boxSize_.X - bounds.Width) / 2;
        }
    }
    return bounds;
}

// ---- update ----

void Label::Update(float dt) {
    AnchorNode::Update(dt);
    // Layout measures with the face, so it and the face check run only while the label sits under
    // a root.
    if (Root() != nullptr) {
        RenewDisposedFace();
        if (textDirty_) {
            Layout();
        }
    }
    // Applied after the layout, so the line count is current: 3 lines with a request of 1 give
    // AnchorY 1/3. Before the first layout lines_ is empty, and the request is dropped.
    if (lineAnchor_) {
        const float requested = *lineAnchor_;
        lineAnchor_.reset();
        if (!lines_.empty()) {
            SetAnchorY(requested / static_cast<float>(lines_.size()));
        }
    }
}

void Label::Layout() {
    const Vector2 size = TextLayout::Build(text_, *face_, emSize_, lineHeight_, lineSpacing_, Margin, lines_);
    if (autoSize_) {
        boxSize_ = size;
    }
    textSize_ = size;
    textDirty_ = false;
    MarkBoundsDirty();
    // The mouse-over registry takes a node's bounds when it is added: re-register with the new ones.
    if (ProcessMouseOver()) {
        SetProcessMouseOver(false);
        SetProcessMouseOver(true);
    }
}

bool Label::RenewDisposedFace() {
    if (!face_ || !face_->IsDisposed() || !Pelmora2DGame::HasFonts()) {
        return false;
    }
    const FontRegistry& fonts = Pelmora2DGame::Fonts();
    // There is nothing to take when the game has no face, still has the same one, or its face is
    // disposed too.
    if (!fonts.Face() || fonts.Face() == face_ || fonts.Face()->IsDisposed()) {
        return false;
    }
    TakeFonts(fonts);
    textDirty_ = true;
    return true;
}

// ---- drawing ----

void Label::BeginDraw(const VisualState& /*state*/) {}

void Label::DrawSprite(const VisualState& state, Graphics::Color color) {
    // A draw may come before the next update, so a renewed face is laid out at once rather than
    // drawn with stale widths.
    if (RenewDisposedFace()) {
        Layout();
    }
    if (lines_.empty()) {
        return;
    }
    BatchSelector* drawer = Drawer();
    // Sprites collected before the label lie beneath its text.
    drawer->EndDraw();

    const auto* root = dynamic_cast<const RootNode*>(Root());
    const Vector2 screenSize = root != nullptr ? root->ScreenSize() : drawer->ScreenSize();
    const Matrix4x4 world = state.Matrix * MatrixCache::GetScreenMatrix(screenSize);
    const Vector2 signs = RootNode::AxisSignsOf(*this);
    // ys is the sign of the y axis (1, -1 or 0); it turns line offsets and glyphs over when y
    // points the other way.
    const float ys = signs.Y > 0 ? 1.0f : (signs.Y < 0 ? -1.0f : 0.0f);

    // With anchor (0.5, 0.5), size (100, 40) and signs (1, -1): -(50, 20) x (1, -1) + (2, 2) =
    // (-48, 22).
    const Vector2 origin = -(Anchor() * Size()) * signs + Margin;
    const float ascent = face_->GetMetrics(emSize_).Ascent;
    Graphics::IRenderer& renderer = drawer->Renderer();
    const Matrix4x4 flip = Matrix4x4::CreateScale(1, ys, 1);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const TextLine& line = lines_[i];
        // An empty line draws nothing but keeps its slot, since y is computed from the line index.
        if (line.Text.empty()) {
            continue;
        }
        const float x = origin.X + TextLayout::LineOffset(align_, boxSize_.X, line.Width);
        // The baseline lies -ascent below the top of the line's slot.
        const float y = ((lineHeight_ + lineSpacing_) * static_cast<float>(i) - ascent) * ys + origin.Y;
        const Matrix4x4 transform = flip * Matrix4x4::CreateTranslation(x, y, 0) * world;
        renderer.DrawText(face_.get(), line.Text, emSize_, transform, color);
    }
}

}  // namespace Pelmora2D::Visual::Text
