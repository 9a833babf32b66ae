/*
 * Tests frame clips: which frame a time position shows, when the quad is refreshed, play and stop
 * control, the end event of a non-repeating clip, trimmed frame anchors, settings from data and
 * instance, frameless clips, resetting data, and reloading by name after disposal. CountedClip
 * supplies a CountingQuad so tests can count transform and texture-rect refreshes. MakeClipData
 * lays 10-pixel frames side by side in a 256-pixel texture, so the drawn left texture coordinate
 * reveals which frame is shown.
 */
#include "engine/visual/MovieClip.h"

#include <gtest/gtest.h>

#include "engine/visual/MultiframeSprite.h"
#include "engine/visual/Quad.h"
#include "tests/engine/visual/FrameClipFixtures.h"
#include "tests/engine/visual/SceneFixture.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Visual {
namespace {

using Testing::CountingQuad;
using Testing::MakeClipData;
using Testing::SceneFixture;

// One frame at 30 frames per second; one update of this length moves a playing clip on by one
// frame.
constexpr float kFrameTime = 1.0f / 30;

class CountedClip : public MovieClip {
public:
    using MovieClip::MovieClip;
    // The cast holds only because CreateQuad below returns a CountingQuad.
    CountingQuad& Counts() { return dynamic_cast<CountingQuad&>(Quad()); }

protected:
    // The hook the clip builds its quad from, here returning the counting kind.
    std::unique_ptr<IQuad> CreateQuad() override { return std::make_unique<CountingQuad>(); }
};

// The multi-frame sprite is abstract; this one just shows its single frame.
class SingleFrameSprite : public MultiframeSprite {
public:
    explicit SingleFrameSprite(std::shared_ptr<SpriteData> data) : MultiframeSprite(std::move(data)) {}
};

// A dynamic_cast of a reference throws std::bad_cast if the sprite's quad is not a Quad.
const Visual::Quad& QuadOf(const Sprite& sprite) { return dynamic_cast<const Visual::Quad&>(sprite.Quad()); }

class MovieClipTest : public SceneFixture {
protected:
    // Left texture coordinate of the drawn quad: which 10-pixel frame of the 256-pixel texture.
    float DrawnU() const { return QuadOf(*clip).Vertices()[0].TextureCoordinate.X; }

    // Jumps to a frame position and stops, then runs a zero-length update and a draw so the change
    // reaches the quad.
    void Frame(float frame) {
        clip->GotoAndStop(frame);
        root->UpdateNode(0);
        root->DrawAll();
    }

    // Three frames, whose left coordinates are 0, 10/256 and 20/256.
    std::shared_ptr<CountedClip> clip = Node::Create<CountedClip>(MakeClipData(3));
};

TEST_F(MovieClipTest, TheQuadIsRefreshedOnlyWhenTheWholeFrameChanges) {
    root->AddChild(clip);
    Frame(0);
    const int transforms = clip->Counts().transforms;
    const int textureRects = clip->Counts().textureRects;
    root->DrawAll();
    // Drawing again with no frame change must not refresh the transform.
    EXPECT_EQ(clip->Counts().transforms, transforms);

    Frame(1.7f);  // shows frame 1
    EXPECT_EQ(clip->GetTileRectangle(), (Rectangle{10, 0, 10, 10}));
    EXPECT_EQ(DrawnU(), 10.0f / 256);
    // Moving from frame 0 to frame 1 refreshes the transform and the texture rect once each.
    EXPECT_EQ(clip->Counts().transforms, transforms + 1);
    EXPECT_EQ(clip->Counts().textureRects, textureRects + 1);

    Frame(1.9f);  // still frame 1
    EXPECT_EQ(clip->Counts().transforms, transforms + 1);

    // Reaching 2.0 is a whole-frame change, so both refresh a second time.
    Frame(2.0f);
    EXPECT_EQ(DrawnU(), 20.0f / 256);
    EXPECT_EQ(clip->Counts().transforms, transforms + 2);
    EXPECT_EQ(clip->Counts().textureRects, textureRects + 2);
    root->UpdateNode(0);
    root->DrawAll();
    // A further update and draw with no change leaves both counts at two.
    EXPECT_EQ(clip->Counts().transforms, transforms + 2);
}

TEST_F(MovieClipTest, PlaysFromCreationAndStopsOnAFrameWhenAsked) {
    root->AddChild(clip);
    // Clips start playing at creation.
    EXPECT_FALSE(clip->Stoped());
    root->UpdateNode(kFrameTime);
    root->DrawAll();
    EXPECT_EQ(DrawnU(), 10.0f / 256);

    // GotoAndStop(2) shows frame 2 and holds it through later one-frame updates.
    clip->GotoAndStop(2);
    root->UpdateNode(kFrameTime);
    root->DrawAll();
    EXPECT_EQ(DrawnU(), 20.0f / 256);
    root->UpdateNode(kFrameTime);
    root->DrawAll();
    EXPECT_EQ(DrawnU(), 20.0f / 256);

    // GotoAndPlay(0) goes back to frame 0; the zero-length update keeps it there.
    clip->GotoAndPlay(0);
    root->UpdateNode(0);
    root->DrawAll();
    EXPECT_EQ(DrawnU(), 0);
}

TEST_F(MovieClipTest, PassingTheLastFrameRaisesTheEndWithTheClip) {
    IAnimatedNode* ended = nullptr;
    int ends = 0;
    clip->EndEvent().AddListener(ActionOf<IAnimatedNode*>([&](IAnimatedNode* node) {
        ended = node;
        ++ends;
    }));
    clip->SetRepeat(false);
    // Without repeat, five one-frame updates of a three-frame clip run past its last frame: the
    // end event fires once, and the clip stops on frame 2, whose rect starts at x = 20.
    for (int i = 0; i < 5; ++i) {
        clip->UpdateNode(kFrameTime);
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ended, static_cast<IAnimatedNode*>(clip.get()));
    EXPECT_TRUE(clip->Stoped());
    EXPECT_EQ(clip->CurrentFrame(), clip->MaxFrame());
    EXPECT_EQ(clip->GetTileRectangle(), (Rectangle{20, 0, 10, 10}));
}

TEST_F(MovieClipTest, ATrimmedFrameKeepsItsPlaceInTheUntrimmedSource) {
    auto data = MakeClipData(1);
    data->SourceSize = {100, 100};
    // One 80 x 100 frame cut from a 100 x 100 source, with a 0.1 offset added to the 0.5 anchor
    // horizontally.
    data->Frames = {{{0.1f, 0}, {0, 0, 80, 100}}};
    auto trimmed = Node::Create<MovieClip>(data);
    root->AddChild(trimmed);
    root->DrawAll();
    // (0.5 + 0.1) x 100 in single precision: 60 within an ulp.
    EXPECT_FLOAT_EQ(trimmed->GetCurrentAnchor().X, 60);
    EXPECT_EQ(trimmed->GetCurrentAnchor().Y, 50);
    EXPECT_EQ(trimmed->Size(), Vector2(100, 100));  // the untrimmed size
    const auto& v = QuadOf(*trimmed).Vertices();
    // The quad starts at minus the anchor, (-60, -50), and its 80-pixel trimmed width ends at x =
    // 20 rather than at the untrimmed 40.
    EXPECT_FLOAT_EQ(v[0].Position.X, -60);
    EXPECT_EQ(v[0].Position.Y, -50);
    EXPECT_FLOAT_EQ(v[3].Position.X, 20);
    EXPECT_EQ(v[3].Position.Y, 50);
}

TEST_F(MovieClipTest, SettingsOfTheDataAndOfTheInstance) {
    auto data = MakeClipData(3);
    data->Config = std::make_shared<const StringDictionary>(
        StringDictionary{{"clickable", " True "}, {"syncToParent", "true"}});
    auto configured = Node::Create<MovieClip>(data);
    EXPECT_TRUE(configured->Clickable());
    EXPECT_TRUE(configured->Player().SyncToParent());

    configured->SetInstanceConfig(std::make_shared<const StringDictionary>(StringDictionary{{"speed", "2.5"}}));
    EXPECT_EQ(configured->Speed(), 2.5f);
    // Instance settings without a speed key bring the speed back to its default 1.
    configured->SetInstanceConfig(std::make_shared<const StringDictionary>(StringDictionary{{"other", "x"}}));
    EXPECT_EQ(configured->Speed(), 1);
}

TEST_F(MovieClipTest, AClipWithoutFramesHasNoTileToShow) {
    auto empty = Node::Create<MovieClip>(MakeClipData(0));
    // Updating a frameless clip does not throw and stays on frame 0, but its tile and anchor have
    // no frame to come from.
    EXPECT_NO_THROW(empty->UpdateNode(1));
    EXPECT_EQ(empty->CurrentFrame(), 0);
    EXPECT_THROW(empty->GetTileRectangle(), IndexOutOfRangeException);
    EXPECT_THROW(empty->GetCurrentAnchor(), IndexOutOfRangeException);
}

TEST_F(MovieClipTest, ResettingToOtherClipDataTakesItsFramesAndTexture) {
    auto other = MakeClipData(5);
    other->SourceSize = {20, 30};
    other->Anchor = {0, 1};
    other->Scale = 0.5f;
    // ResetData takes over the other record's frame count, texture, source size, anchor, scale and
    // the record itself.
    clip->ResetData(other);
    EXPECT_EQ(clip->TotalFrames(), 5);
    EXPECT_EQ(clip->Texture(), other->Texture);
    EXPECT_EQ(clip->TextureSize(), Vector2(20, 30));
    EXPECT_EQ(clip->Anchor(), Vector2(0, 1));
    EXPECT_EQ(clip->TextureScale(), 0.5f);
    EXPECT_EQ(clip->SourceData(), other);
}

TEST(MultiframeSpriteTest, SpriteDataGivesOneFrame) {
    auto data = std::make_shared<SpriteData>();
    data->Texture = std::make_shared<Velvane::Testing::FakeTexture>(64, 64);
    data->Rect = {4, 8, 16, 32};
    data->Anchor = {0.25f, 0.75f};
    data->Scale = 2;
    // A plain sprite record gives one frame whose rect is the record's rect and whose offset is
    // its anchor; the texture size is the rect's 16 x 32, not the 64 x 64 texture.
    auto sprite = Node::Create<SingleFrameSprite>(data);
    ASSERT_EQ(sprite->TotalFrames(), 1);
    EXPECT_EQ(sprite->Frames()[0].Rect, data->Rect);
    EXPECT_EQ(sprite->Frames()[0].Offset, data->Anchor);
    EXPECT_EQ(sprite->SourceData(), data);
    EXPECT_EQ(sprite->TextureSize(), Vector2(16, 32));
    EXPECT_EQ(sprite->Anchor(), data->Anchor);
    EXPECT_EQ(sprite->TextureScale(), 2);
}

TEST(MovieClipGameTest, ADisposedTextureIsReloadedByTheClipsName) {
    Testing::ConfiguredGame configured;
    auto root = Node::Create<RootNode>(800, 600, Vector2{1, 1});
    auto data = MakeClipData(3);
    data->Name = "level1/McTear";
    auto clip = Node::Create<MovieClip>(data);
    root->AddChild(clip);
    root->DrawAll();
    // A live texture needs no load.
    EXPECT_EQ(configured.loader->loads, 0);

    data->Texture->Dispose();
    root->DrawAll();
    // After disposal the next draw reloads by name, and RecordMaker's clip carries its default
    // four frames, so the total moves from 3 to 4.
    EXPECT_EQ(configured.loader->loads, 1);
    EXPECT_FALSE(clip->Texture()->IsDisposed());
    EXPECT_EQ(clip->SourceData()->Name, "level1/McTear");
    EXPECT_EQ(clip->TotalFrames(), 4);
}

}  // namespace
}  // namespace Pelmora2D::Visual
