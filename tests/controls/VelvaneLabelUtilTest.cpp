/*
 * Tests VelvaneLabelUtil. It checks how language codes are sorted into classes and scale factors,
 * that the language is read from the locale once and then kept, and that labels come out scaled,
 * centred and anchored. Multiline labels have their vertical anchor set after layout. The label
 * fixture runs in Russian.
 */
#include <gtest/gtest.h>

#include "controls/VelvaneLabel.h"
#include "controls/VelvaneLabelUtil.h"
#include "tests/controls/ControlsFixture.h"

namespace Velvane::Controls {
namespace {

using Testing::ControlsFixture;

TEST(VelvaneLabelUtilTest, LanguagesAreClassedAndScaled) {
    struct Case {
        const char* language;
        LanguageClass expected;
        float factor;
    };
    const Case cases[] = {
        {"ja", {true, true, true, false}, 0.98f},   {"ko", {true, true, true, false}, 0.98f},
        {"zh", {false, true, true, false}, 1.19f},  {"ru", {false, false, true, false}, 1.19f},
        {"de", {false, false, true, false}, 1.19f}, {"uk", {false, false, true, false}, 1.19f},
        {"es", {false, false, true, false}, 1.19f}, {"fr", {false, false, true, false}, 1.19f},
        {"it", {false, false, true, false}, 1.19f}, {"nl", {false, false, true, false}, 1.19f},
        {"en", {false, false, false, true}, 1.4f},  {"pt", {false, false, false, true}, 1.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Japanese and Korean set the first three flags, Chinese the second and third, the listed
        // European languages only the third, and English and Portuguese only the fourth.
        const LanguageClass languageClass = VelvaneLabelUtil::ClassOf(c.language);
        EXPECT_EQ(languageClass, c.expected);
        // Compared exactly, so each factor must be returned as this very constant.
        EXPECT_EQ(VelvaneLabelUtil::ScaleFactor(languageClass, true), c.factor);
        // Without the language scale every language takes the plain factor.
        EXPECT_EQ(VelvaneLabelUtil::ScaleFactor(languageClass, false), 1.4f);
    }
}

class LabelTest : public ControlsFixture {
protected:
    // Russian takes the 1.19 factor and has its own translated text.
    LabelTest() : ControlsFixture("ru") {}
};

TEST_F(LabelTest, TheLanguageComesFromTheLocaleOnceAndLabelsAreScaledAndCentred) {
    EXPECT_EQ(VelvaneLabelUtil::Language(), "ru");
    EXPECT_TRUE(VelvaneLabelUtil::IsListed());
    EXPECT_FALSE(VelvaneLabelUtil::IsOther());
    auto scaled = VelvaneLabelUtil::CreateLabel(15, "BEST_SCORE", true);
    EXPECT_EQ(scaled->ScaleVec(), (Pelmora2D::Vector2{1.19f, 1.19f}));
    // The key's translation is used as is; the {0} placeholder stays for later formatting.
    EXPECT_EQ(scaled->TextString(), "Лучший счёт: {0}");
    EXPECT_TRUE(scaled->AutoSize());
    EXPECT_EQ(scaled->Align(), Pelmora2D::Visual::Text::TextAlign::Center);
    EXPECT_EQ(scaled->Anchor(), (Pelmora2D::Vector2{0.5f, 0.5f}));
    // Changing LC_ALL after the first read leaves the language as it was.
    environment.Set("LC_ALL", "ja");
    EXPECT_EQ(VelvaneLabelUtil::Language(), "ru");
    auto plain = VelvaneLabelUtil::CreateLabel(15, "BEST_SCORE", false);
    EXPECT_EQ(plain->ScaleVec(), (Pelmora2D::Vector2{1.4f, 1.4f}));

    // Processing multiplies the scale the label has.
    plain->SetScale(2);
    VelvaneLabelUtil::ProcessLabel(*plain, true);
    // The 1.19 factor multiplies the existing scale of 2 instead of replacing it.
    EXPECT_EQ(plain->ScaleVec(), (Pelmora2D::Vector2{2 * 1.19f, 2 * 1.19f}));
}

TEST_F(LabelTest, TheVerticalAnchorIsAHalfOverTheLinesOnceLaidOut) {
    auto two = VelvaneLabelUtil::CreateMultilineLabel(20, "IMPROVED_RESULT");
    EXPECT_EQ(two->LineSpacing(), -6.0f);
    // Always with the language's scale.
    EXPECT_EQ(two->ScaleVec(), (Pelmora2D::Vector2{1.19f, 1.19f}));
    auto three = VelvaneLabelUtil::CreateLabel(20, "", true);
    three->SetTextString("one\ntwo\nthree");
    auto one = VelvaneLabelUtil::CreateLabel(20, "LEVEL", true);
    for (const auto& label : {two, three, one}) {
        screen->AddChild(label);
    }
    // One frame lays the labels out; the anchors checked below are only set then.
    Step();
    ASSERT_EQ(two->Lines().size(), 2u);
    // With n lines the vertical anchor is 0.5 / n: 0.25 for two lines, 1/6 for three and 0.5 for
    // one.
    EXPECT_EQ(two->Anchor().Y, 0.25f);
    EXPECT_EQ(three->Anchor().Y, 0.5f / 3);
    EXPECT_EQ(one->Anchor().Y, 0.5f);
    EXPECT_FALSE(two->LineAnchor());
}

}  // namespace
}  // namespace Velvane::Controls
