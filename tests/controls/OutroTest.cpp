#include <gtest/gtest.h>

#include "content/config/ScreenConstants.h"
#include "content/tables/Messages.h"
#include "controls/Outro.h"
#include "controls/VelvaneLabel.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchController.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/LayerColor.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/GoldenImage.h"

namespace Velvane::Controls {
namespace {

using Content::Messages;
using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Testing::ControlsFixture;
using Testing::FakePlayScreen;

// End credits on the shown screen at the ending's layer, with the time since they were made.
class OutroFixture : public ControlsFixture {
protected:
    explicit OutroFixture(const char* language = "en") : ControlsFixture(language) {}

    Outro& MakeOutro(bool completed) {
        outro = Node::Create<Outro>(completed);
        screen->AddChild(outro, 15);
        elapsed = 0;
        return *outro;
    }

    void PlayUntil(float t) {
        while (elapsed < t - FrameTime / 2) {
            Step();
            elapsed += FrameTime;
        }
    }

    // Plays until the credits reach their end; the seconds that took.
    float PlayToTheEnd() {
        const float start = elapsed;
        while (outro->ScrollPosition() < 760 && elapsed - start < 120) {
            Step();
            elapsed += FrameTime;
        }
        return elapsed - start;
    }

    // The labels of the credits, top to bottom.
    std::vector<const VelvaneLabel*> Labels() const {
        std::vector<const VelvaneLabel*> labels;
        for (const auto& child : outro->Text()->Children()) {
            labels.push_back(&dynamic_cast<const VelvaneLabel&>(*child));
        }
        return labels;
    }

    // A finger moved to a height of the screen (design units), at its middle across.
    void Finger(int id, float y) { TouchDown(id, {500, y}); }

    std::shared_ptr<Outro> outro;
    float elapsed = 0;
};

class OutroTest : public OutroFixture {};

TEST_F(OutroTest, TheTitleSaysWhetherTheRoseWasSaved) {
    FakePlayScreen play;
    EXPECT_FALSE(play.Progress().RoseSaved());
    MakeOutro(play.Progress().RoseSaved());
    EXPECT_EQ(Labels()[0]->TextString(), Messages::Localize("YOU_TRIED_HARD"));
    outro->Dispose();
    // Three stars in each level of the first four chapters save the rose.
    for (int chapter = 0; chapter < 4; ++chapter) {
        for (int slot = 0; slot < 20; ++slot) {
            play.Progress().SetLevelData({1000, 3}, Content::LevelPosition{slot, chapter}.GlobalPosition());
        }
    }
    ASSERT_TRUE(play.Progress().RoseSaved());
    MakeOutro(play.Progress().RoseSaved());
    EXPECT_EQ(Labels()[0]->TextString(), Messages::Localize("YOU_DID_IT"));
    EXPECT_EQ(Labels()[0]->TextString(), "You did it!\nThe rose is saved");
}

TEST_F(OutroTest, TheLinesStandInTwoColumnsThirtyUnitsApart) {
    MakeOutro(true);
    EXPECT_EQ(outro->TextPosition(), (Vector2{Content::ScreenConstants::ScreenCenter.X, -150}));
    EXPECT_FLOAT_EQ(outro->TextPosition().X, 533.3333f);
    const std::vector<const VelvaneLabel*> labels = Labels();
    // Title, heading, seven lines of which the second has no role (13 labels), the closing line.
    ASSERT_EQ(labels.size(), 2u + 13u + 1u);
    EXPECT_EQ(labels[0]->Position(), (Vector2{0, 160}));
    EXPECT_EQ(labels[1]->Position(), (Vector2{0, -348}));
    EXPECT_EQ(labels[1]->TextString(), Messages::Localize("CREDITS"));
    const struct {
        const char* key;
        Vector2 position;
        float anchorX;
    } lines[] = {
        {"GRAPHIC_ARTISTS", {-20, -390}, 1},
        {"GRAPHIC_ARTIST_NAME", {20, -390}, 0},
        {"SECOND_GRAPHIC_ARTIST_NAME", {20, -420}, 0},
        {"COMPOSER", {-20, -450}, 1},
        {"COMPOSER_NAME", {20, -450}, 0},
        {"SFX_BY", {-20, -480}, 1},
        {"SFX_BY_NAME", {20, -480}, 0},
        {"PRODUCER", {-20, -510}, 1},
        {"PRODUCER_NAME", {20, -510}, 0},
        {"IDEA", {-20, -540}, 1},
        {"IDEA_NAME", {20, -540}, 0},
        {"EVERYTHING_ELSE", {-20, -570}, 1},
        {"EVERYTHING_ELSE_NAME", {20, -570}, 0},
    };
    Step();
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(lines[i].key);
        const VelvaneLabel& label = *labels[2 + i];
        EXPECT_EQ(label.TextString(), Messages::Localize(lines[i].key));
        EXPECT_EQ(label.Position(), lines[i].position);
        // The anchor stays as set, whatever the line count.
        EXPECT_EQ(label.Anchor(), (Vector2{lines[i].anchorX, 0.5f}));
    }
    EXPECT_EQ(labels.back()->TextString(), Messages::Localize("STARS"));
    EXPECT_EQ(labels.back()->Position(), (Vector2{0, -590}));
    EXPECT_EQ(outro->NextLinePosition(), (Vector2{0, -600}));
}

TEST_F(OutroTest, TheScreenDimsAndTheTextFadesFiveSecondsAfterTheEndThenComesBackOnATouch) {
    MakeOutro(false);
    EXPECT_EQ(outro->DimLayer()->OpacityFloat(), 0.0f);
    PlayUntil(2.1f);
    EXPECT_FLOAT_EQ(outro->DimLayer()->OpacityFloat(), 150.0f / 255.0f);
    PlayToTheEnd();
    const float end = elapsed;
    PlayUntil(end + 4.9f);
    EXPECT_TRUE(outro->TextVisible());
    EXPECT_FALSE(outro->Ended());
    EXPECT_EQ(outro->Text()->OpacityFloat(), 1.0f);
    PlayUntil(end + 5.1f);
    EXPECT_FALSE(outro->TextVisible());
    EXPECT_TRUE(outro->Ended());
    PlayUntil(end + 7.2f);
    EXPECT_EQ(outro->Text()->OpacityFloat(), 0.0f);
    EXPECT_FLOAT_EQ(outro->DimLayer()->OpacityFloat(), 150.0f / 255.0f);

    Finger(1, 300);
    PlayUntil(elapsed + FrameTime);
    EXPECT_TRUE(outro->HoldsTouch());
    EXPECT_EQ(outro->TimePastEnd(), 0.0f);
    EXPECT_TRUE(outro->TextVisible());
    EXPECT_FALSE(outro->Ended());
    PlayUntil(elapsed + 2.1f);
    EXPECT_EQ(outro->Text()->OpacityFloat(), 1.0f);
    // Let go at the end: five seconds more and it fades again.
    TouchUp(1);
    PlayUntil(elapsed + 4.9f);
    EXPECT_TRUE(outro->TextVisible());
    PlayUntil(elapsed + 0.2f);
    EXPECT_FALSE(outro->TextVisible());
}

TEST_F(OutroTest, AFingerDragsTheTextOneToOneAndFlingsItOnRelease) {
    MakeOutro(true);
    PlayUntil(1);
    Finger(1, 200);
    PlayUntil(elapsed + FrameTime);
    const float held = outro->ScrollPosition();
    // Held: nothing moves by itself.
    PlayUntil(elapsed + 0.5f);
    EXPECT_EQ(outro->ScrollPosition(), held);
    Finger(1, 230);
    PlayUntil(elapsed + FrameTime);
    EXPECT_NEAR(outro->ScrollPosition(), held + 30, 0.01f);
    EXPECT_NEAR(outro->Velocity(), 30, 0.01f);
    // A second finger is not taken.
    Finger(2, 100);
    PlayUntil(elapsed + FrameTime);
    Finger(2, 50);
    PlayUntil(elapsed + FrameTime);
    EXPECT_NEAR(outro->ScrollPosition(), held + 30, 0.01f);
    // A long step is followed one to one; the fling keeps at most 100.
    Finger(1, 400);
    PlayUntil(elapsed + FrameTime);
    EXPECT_NEAR(outro->ScrollPosition(), held + 200, 0.01f);
    EXPECT_EQ(outro->Velocity(), 100.0f);
    TouchUp(1);
    TouchUp(2);
    PlayUntil(elapsed + FrameTime);
    EXPECT_FALSE(outro->HoldsTouch());
    // Let go: the climb of the frame and the fling, 100 units per thirtieth of a second; then the
    // fling loses a twentieth of itself a frame, at least 1.
    EXPECT_NEAR(outro->ScrollPosition(), held + 200 + FrameTime * 15 + FrameTime * 100 * 30, 0.01f);
    EXPECT_NEAR(outro->Velocity(), 95, 1e-4f);
    PlayUntil(elapsed + FrameTime);
    EXPECT_NEAR(outro->Velocity(), 95 - 95.0f / 20, 1e-4f);
    const float released = outro->ScrollPosition();
    PlayUntil(elapsed + 2);
    EXPECT_EQ(outro->Velocity(), 0.0f);
    // The fling carried it well beyond the two seconds' climb.
    EXPECT_GT(outro->ScrollPosition(), released + 30 + 100);
}

TEST_F(OutroTest, PastEitherEndTheTextSpringsBackAFifthOfTheExcessAFrame) {
    MakeOutro(true);
    PlayUntil(0.1f);
    Finger(1, 400);
    PlayUntil(elapsed + FrameTime);
    Finger(1, 100);
    PlayUntil(elapsed + FrameTime);
    Finger(1, 99);
    PlayUntil(elapsed + FrameTime);
    const float below = outro->ScrollPosition();
    EXPECT_LT(below, -150 - 290);
    TouchUp(1);
    PlayUntil(elapsed + FrameTime);
    // The end of the touch is seen in the frame's input, before the credits' update: a climb at
    // 15 a second, the last move's fling of -1, then a fifth of the way back to the start, -150.
    const float climbed = below + FrameTime * 15 - 1 * FrameTime * 30;
    EXPECT_NEAR(outro->ScrollPosition(), climbed + (-150 - climbed) / 5, 0.01f);
    PlayUntil(elapsed + 1);
    EXPECT_GT(outro->ScrollPosition(), -150);

    // Dragged past the end it comes back to it.
    Finger(1, 100);
    PlayUntil(elapsed + FrameTime);
    Finger(1, 590);
    PlayUntil(elapsed + FrameTime);
    Finger(1, 599);
    PlayUntil(elapsed + FrameTime);
    for (int i = 0; i < 8; ++i) {
        Finger(1, 599);
        PlayUntil(elapsed + FrameTime);
        Finger(1, 100 + 60 * static_cast<float>(i));
        PlayUntil(elapsed + FrameTime);
        Finger(1, 100 + 60 * static_cast<float>(i) + 59);
        PlayUntil(elapsed + FrameTime);
    }
    TouchUp(1);
    PlayUntil(elapsed + 2);
    EXPECT_NEAR(outro->ScrollPosition(), 760, 0.5f);
}

TEST_F(OutroTest, DisposingEndsTheTouchListeningAndTouchesNeedTheCreditsOnStage) {
    auto& touches = Pelmora2D::Pelmora2DGame::Instance()->TouchController();
    auto loose = Node::Create<Outro>(true);
    EXPECT_TRUE(touches.HasListener(*loose));
    Pelmora2D::Input::Touch touch;
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
        [&] { loose->TouchBegin(touch); }, "Node is not on display list"));
    loose->Dispose();
    EXPECT_FALSE(touches.HasListener(*loose));
}

// The climb per language, without touches, and the end of it.
struct SpeedCase {
    const char* language;
    float speed;
};

class OutroSpeedTest : public OutroFixture, public ::testing::WithParamInterface<SpeedCase> {
protected:
    OutroSpeedTest() : OutroFixture(GetParam().language) {}
};

TEST_P(OutroSpeedTest, TheCreditsClimbAtTheirLanguagesSpeedAndEnd) {
    EXPECT_EQ(Outro::ScrollSpeed(), GetParam().speed);
    MakeOutro(true);
    const float seconds = PlayToTheEnd();
    // From -150 to 760.
    EXPECT_NEAR(seconds, 910 / GetParam().speed, 2 * FrameTime);
    PlayUntil(elapsed + 3);
    EXPECT_NEAR(outro->ScrollPosition(), 760, 0.3f);
    EXPECT_GT(outro->TimePastEnd(), 2.9f);
}

INSTANTIATE_TEST_SUITE_P(Languages, OutroSpeedTest,
                         ::testing::Values(SpeedCase{"en", 15}, SpeedCase{"ru", 15}, SpeedCase{"de", 15},
                                           SpeedCase{"ja", 30}, SpeedCase{"ko", 30}, SpeedCase{"zh", 30}),
                         [](const auto& test) { return std::string(test.param.language); });

// The credits drawn by the real renderer, compared with stored frames exactly (VELVANE_UPDATE_GOLDEN=1
// rewrites them): the title on its way up, and the lines at the end, where the longest texts of
// each language show whether they fit.
class OutroGoldenTest : public OutroFixture, public ::testing::WithParamInterface<const char*> {
protected:
    OutroGoldenTest() : OutroFixture(GetParam()) {}
};

TEST_P(OutroGoldenTest, DrawsLikeTheStoredFrames) {
    const std::string language = GetParam();
    MakeOutro(false);
    PlayUntil(20);
    EXPECT_TRUE(Velvane::Testing::MatchesGoldenImage(
        DrawFrame(), Here() / "golden" / ("credits-title-" + language + ".png")));
    PlayToTheEnd();
    PlayUntil(elapsed + 1);
    EXPECT_TRUE(Velvane::Testing::MatchesGoldenImage(
        DrawFrame(), Here() / "golden" / ("credits-end-" + language + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Languages, OutroGoldenTest, ::testing::Values("en", "ru"),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
}  // namespace Velvane::Controls
