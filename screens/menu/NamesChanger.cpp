/*
 * Builds one title node per chapter at start-up, all hidden. It then shows the title at floor(x)
 * mod 7 and its successor, slid by the fraction of x. Titles are either drawn art or localized
 * labels over a shadow. Text that splits into exactly two lines is built as two stacked labels.
 */
#include "screens/menu/NamesChanger.h"

#include <cmath>

#include "content/tables/Messages.h"
#include "content/tables/VelvaneConstants.h"
#include "controls/VelvaneLabel.h"
#include "controls/VelvaneLabelUtil.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/util/Maths.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/text/FontRegistry.h"

namespace Velvane::Screens {

namespace {

namespace Gfx = Pelmora2D::Graphics;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;
using Constants = Content::VelvaneConstants;

// Title sizes: the whole of a one-line title, and the two lines of a two-line one.
constexpr float kTitleFontSize = 32;
constexpr float kFirstLineFontSize = 24;
// Shadow alpha of 80 on the 0..255 scale.
constexpr float kShadowOpacity = 80.0f / 255.0f;
constexpr Pelmora2D::Vector2 kShadowOffset{3, -3};
// Design units of a line per unit of the font registry's scale.
constexpr float kLineUnits = 55.657143f;
// Titles shrink a little from the strip's scale.
constexpr float kTitleShrink = 0.9f * 0.9375f;

// Splits on '\n' and keeps empty pieces. "a\nb" gives ["a", "b"], "a\n" gives ["a", ""], and text
// with no newline gives one element.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

}  // namespace

NamesChanger::NamesChanger(float scale) : scale_(scale) {}

void NamesChanger::Initialize() {
    Node::Initialize();
    for (int chapter = 0; chapter < ChaptersCount; ++chapter) {
        NodePtr title = CreateChapterName(chapter);
        title->SetScale(scale_);
        AddChild(title, 0);
        // The shrink multiplies the scale just set, giving scale_ * 0.84375.
        title->SetScaleVec(title->ScaleVec() * kTitleShrink);
        title->SetVisible(false);
        titles_.push_back(title);
    }
    // Only the second title (chapter index 1) is tinted with white scaled by 0.8.
    titles_[1]->SetColor(Gfx::Color::White() * 0.8f);
    // Setting -1 keeps the call below from returning early on an unchanged index.
    currentIndex_ = -1;
    SetCurrentIndex(0);
}

void NamesChanger::SetCurrentIndex(float x) {
    // An unchanged position leaves the visible titles as they are.
    if (x == currentIndex_) {
        return;
    }
    for (const NodePtr& title : titles_) {
        title->SetVisible(false);
    }
    currentIndex_ = x;
    const float whole = std::floor(x);
    // ModPositive wraps negative positions. For x = -0.25: whole = -1, i = 6, d = 0.75 and j = 0.
    // Title 6 sits at -975 and title 0 at 325.
    const int i = static_cast<int>(Pelmora2D::Maths::ModPositive(whole, ChaptersCount));
    const float d = x - whole;
    const int j = (i + 1) % ChaptersCount;
    Node& current = *titles_[static_cast<std::size_t>(i)];
    current.SetPosition({-d * Spacing, 0});
    current.SetVisible(true);
    Node& next = *titles_[static_cast<std::size_t>(j)];
    next.SetPosition({(1 - d) * Spacing, 0});
    // At rest (d below 0.0001), only the current title shows; the next one would sit 1300 units to
    // the side.
    if (std::abs(d) >= 0.0001f) {
        next.SetVisible(true);
    }
}

// Chapters 1, 3, 5 and 6 have their own colours; every other index is black.
Gfx::Color NamesChanger::TitleColor(int chapter) {
    switch (chapter) {
        case 1:
            return Constants::DarkBlueColor * 1.8f;
        case 3:
            return Gfx::Color(70, 70, 70) * 1.8f;
        case 5:
            return Constants::VioletColor;
        case 6:
            return Constants::GreenColor;
        default:
            return Gfx::Color::Black();
    }
}

NodePtr NamesChanger::CreateChapterName(int chapter) {
    // When IsOther() holds, chapters other than 5 and 6 use the art "menu/McChapter<k+1>Name", so
    // chapter 0 loads McChapter1Name.
    if (Controls::VelvaneLabelUtil::IsOther() && chapter != 5 && chapter != 6) {
        return Node::Create<Pelmora2D::Visual::Sprite>("menu/McChapter" + std::to_string(chapter + 1) +
                                                       "Name");
    }
    return CreateChapterLabel("CHAPTER" + std::to_string(chapter + 1), TitleColor(chapter));
}

NodePtr NamesChanger::CreateChapterLabel(const std::string& key, Gfx::Color color) {
    const std::vector<std::string> lines = SplitLines(Content::Messages::Localize(key));
    // Only text that splits into exactly two lines is laid out as stacked lines. One line, or
    // three or more, stays one label at the full title size.
    if (lines.size() != 2) {
        return CreateLabelColor(Content::Messages::Localize(key), color, kTitleFontSize);
    }
    NodePtr first = CreateLabelColor(lines[0], color, kFirstLineFontSize);
    NodePtr second = CreateLabelColor(lines[1], color, kTitleFontSize);
    const float lineFactor =
        Pelmora2D::Pelmora2DGame::HasFonts() ? Pelmora2D::Pelmora2DGame::Fonts().Scale() : 1.0f;
    const float k = lineFactor * kLineUnits;
    // Both labels inside the holder carry the language scale; the shadow sorts first.
    const float labelScale = second->Children().Count() > 0 ? second->Children()[0]->ScaleX() : 1.0f;
    const float h = labelScale * k;
    const float g = labelScale * 6;
    // With labelScale 1 and line factor 1: h = 55.66, g = 6, e = 3.48 and c = (48.70 - 6) / 2 =
    // 21.35. The first line sits at 24.83 and the second at -17.87.
    const float e = h * 0.25f * 0.25f;
    const float c = (h * 1.75f * 0.5f - g) * 0.5f;
    first->SetY(e + c);
    second->SetY(e - c);
    NodePtr holder = Node::Create<Node>();
    holder->AddChild(first, 0);
    holder->AddChild(second, 0);
    return holder;
}

NodePtr NamesChanger::CreateLabelColor(const std::string& text, Gfx::Color color, float fontSize) {
    auto make = [&] {
        std::shared_ptr<Controls::VelvaneLabel> label =
            Controls::VelvaneLabelUtil::CreateMultilineLabel(fontSize, "");
        label->SetTextString(text);
        // Keeps the horizontal anchor the label came with and centres it vertically.
        label->SetAnchor({label->Anchor().X, 0.5f});
        return label;
    };
    std::shared_ptr<Controls::VelvaneLabel> shadow = make();
    shadow->SetColor(Gfx::Color::Black());
    shadow->SetOpacityFloat(kShadowOpacity);
    shadow->SetPosition(kShadowOffset);
    std::shared_ptr<Controls::VelvaneLabel> label = make();
    label->SetColor(color);
    NodePtr holder = Node::Create<Node>();
    holder->AddChild(label, 0);
    // Layer -1 places the shadow before the label among the holder's children, which
    // CreateChapterLabel relies on when it reads the first child's scale.
    holder->AddChild(shadow, -1);
    return holder;
}

}  // namespace Velvane::Screens
