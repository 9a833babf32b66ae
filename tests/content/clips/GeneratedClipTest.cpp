/*
 * Checks the generated clip classes and the table that makes them. Every table entry must create a
 * GeneratedClip that is known by its id and whose parts are exactly its named children. Describe
 * flattens each clip into one line, so the whole catalog is compared in table order. Further tests
 * pin the typed part accessors, nested clips renamed by their part, art data shared between parts,
 * the timeline moving parts on the first update, and a failed creation when the content folder is
 * empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "content/clips/Chapter5Clips.h"
#include "content/clips/GeneratedClip.h"
#include "content/clips/GeneratedClipTable.h"
#include "content/clips/Level1Clips.h"
#include "content/clips/LightsClips.h"
#include "content/clips/PlanetsClips.h"
#include "engine/util/Exceptions.h"
#include "engine/util/IId.h"
#include "tests/content/GameContentFixture.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Content::Clips {
namespace {

using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;

// Holds the content game for the whole test so clips created in it can load their art; the last
// test shows that creation fails over an empty folder.
class GeneratedClipTest : public ::testing::Test {
protected:
    Testing::ContentGame content;
};

// "id | name: kind source; ..." of a made clip, read from the node: its parts in order, each
// with its name, what it is and what it was made from.
std::string Describe(const GeneratedClip& clip) {
    // The id, then each part as name, kind and source, e.g. "level1/McLystokMain | content: sprite
    // level1/McLystokMainContent; tear: movie clip level1/McTear".
    std::string text = clip.Id() + " |";
    // Starts as one space so the first part reads "id | name", then becomes "; " to join the rest.
    const char* separator = " ";
    for (const NodePtr& part : clip.Parts()) {
        text += separator + part->Name() + ": ";
        separator = "; ";
        // typeid compares the exact dynamic type, so a class derived from Sprite or MovieClip
        // skips these two branches and reaches the GeneratedClip check or "something else".
        if (typeid(*part) == typeid(Sprite)) {
            text += "sprite " + static_cast<const Sprite&>(*part).Data()->Name;
        } else if (typeid(*part) == typeid(MovieClip)) {
            text += "movie clip " + static_cast<const MovieClip&>(*part).SourceData()->Name;
        } else if (auto* nested = dynamic_cast<const GeneratedClip*>(part.get())) {
            // A nested clip is written by its id, as in "content: clip
            // planets/McPlanetStickGraphics".
            text += "clip " + nested->Id();
        } else {
            text += "something else";
        }
    }
    return text;
}

TEST_F(GeneratedClipTest, EveryClassMakesItsPartsInOrderUnderTheirNames) {
    // One line per table entry, in the order of GeneratedClipTable::All(): 27 in all, the count
    // the next test pins.
    const std::vector<std::string> expected = {
        "planets/McPlanetStick | content: clip planets/McPlanetStickGraphics",
        "planets/McPlanetStickGraphics | instance20687151: sprite planets/McPlanetStickContent; "
        "instance20687153: sprite planets/McPlanetStickBall; instance20687155: sprite "
        "planets/McPlanetStickBall",
        "lights/McLightView1 | instance5230306: sprite lights/McLightView1Content",
        "lights/McLightView11 | instance5230326: sprite lights/McLightView11ContentExport",
        "lights/McLightView12 | instance5230352: sprite lights/McLightView11ContentExport",
        "lights/McLightView2 | instance5230372: sprite lights/McLightView7Content",
        "lights/McLightView7 | instance5230392: sprite lights/McLightView7Content",
        "level1/LystokAnimation | instance5231921: sprite level1/McLystok1Content",
        "level1/McBackground2 | huj: sprite level1/McBackground2Back; instance5232006: sprite "
        "level1/McSunBackground; instance5232014: sprite level1/McSunLight; instance5232032: sprite "
        "level1/McBlackSkyBackground; instance5232034: sprite level1/McBackground1Front; instance5232042: "
        "sprite level1/McBackground0Front",
        "level1/McLystok1 | instance5232087: sprite level1/McLystok1Content",
        "level1/McLystok2 | instance5232095: sprite level1/McLystok2Content",
        "level1/McLystokMain | content: sprite level1/McLystokMainContent; tear: movie clip level1/McTear",
        "level1/McPuddle | instance5232114: sprite level1/McPuddleContent",
        "level1/McRoseHeadDown | content: clip level1/McRoseHeadLightDown",
        "level1/McRoseHeadFront | instance5232242: sprite level1/PelustokNoLight; instance5232245: sprite "
        "level1/PelustokNoLight; instance5232248: sprite level1/McRoseHeadBase2",
        "level1/McRoseHeadLightDown | instance5232203: sprite level1/PelustokNoLight; instance5232206: "
        "sprite level1/PelustokNoLight; instance5232209: sprite level1/PelustokNoLight; instance5232212: "
        "sprite level1/McRoseHeadBase; light: sprite level1/McRoseLightBlue; instance5232218: sprite "
        "level1/PelustokNoLight; instance5232221: sprite level1/PelustokNoLight",
        "level1/McTestAnimation | Layer1: clip level1/McTestAnimation2",
        "level1/McTestAnimation2 | light: sprite level1/McRoseLightBlue2",
        "chapter5/McBaloonGrassAll | instance5244430: sprite chapter5/McRotatorGrass0",
        "chapter5/McBaloonTailEnd | instance5244474: sprite chapter5/McRotatorGrass0",
        "chapter5/McRotatorGrassAll | instance5244712: sprite chapter5/McRotatorGrass0",
        "chapter5Backgrounds/McBackgroundContent5_1 | instance5242426: sprite "
        "chapter5Backgrounds/McBackgroundContent5_3",
        "chapter5Backgrounds/McBackgroundContent5_2 | instance5242434: sprite "
        "chapter5Backgrounds/McBackgroundContent5_7",
        "chapter5Backgrounds/McBackgroundContent5_4 | instance5242444: sprite "
        "chapter5Backgrounds/McBackgroundContent5_6",
        "chapter4/McEyeBallHitWhite | instance5248083: sprite chapter4/McEyeBallWhite; instance5248089: "
        "sprite chapter4/McEyeBallWhite",
        "chapter4Backgrounds/McBackgroundContent4_5 | instance5245629: sprite "
        "chapter4Backgrounds/McBackgroundContent4_7",
        "chapter2/McEyeBallHitBlack | instance24962: sprite chapter2/McEyeBallBlack; instance24968: sprite "
        "chapter2/McEyeBallBlack",
    };
    std::vector<std::string> made;
    for (const GeneratedClipInfo& info : GeneratedClipTable::All()) {
        // Tags every failure below with the entry's id.
        SCOPED_TRACE(info.Id);
        NodePtr node = info.Create();
        auto* clip = dynamic_cast<GeneratedClip*>(node.get());
        // An ASSERT failing here ends the whole test at the first bad entry, not just this
        // iteration.
        ASSERT_NE(clip, nullptr);
        // Known by its id to whatever asks any node for one.
        const auto* identified = dynamic_cast<const Pelmora2D::IId*>(node.get());
        ASSERT_NE(identified, nullptr);
        // For a top-level clip both the id and the node name equal the table id; a clip placed as
        // a part takes the part's name instead, as the nested test shows.
        EXPECT_EQ(identified->Id(), info.Id);
        EXPECT_EQ(clip->Name(), info.Id);
        // The parts are the timeline's named children and nothing else is added.
        EXPECT_EQ(clip->Children().Count(), clip->Parts().size());
        for (const NodePtr& part : clip->Parts()) {
            // FindChild must return this very part, so two parts of one clip cannot share a name.
            EXPECT_EQ(clip->FindChild(part->Name()), part.get()) << part->Name();
            EXPECT_EQ(part->Parent(), clip);
        }
        made.push_back(Describe(*clip));
    }
    // Comparing whole vectors checks the table order and each clip's part order at once; a missing
    // or extra entry shows as a length mismatch.
    EXPECT_EQ(made, expected);
}

TEST_F(GeneratedClipTest, EachClassIsMadeByTheTableUnderItsOwnId) {
    EXPECT_EQ(GeneratedClipTable::All().size(), 27u);
    for (const GeneratedClipInfo& info : GeneratedClipTable::All()) {
        // Find hands back the table's own entry, so the addresses must match; a second entry under
        // the same id would fail here.
        EXPECT_EQ(GeneratedClipTable::Find(info.Id), &info);
    }
    NodePtr rose = GeneratedClipTable::Get("level1/McRoseHeadDown").Create();
    // The entry creates the exact generated class, not only its GeneratedClip base.
    EXPECT_EQ(typeid(*rose), typeid(McRoseHeadDown));
    // A prefix of existing ids matches nothing: lookup needs the whole id.
    EXPECT_EQ(GeneratedClipTable::Find("level1/McRose"), nullptr);
    // Get throws where Find returns null, here for a name without its folder prefix.
    EXPECT_THROW(GeneratedClipTable::Get("McLystokMain"), Pelmora2D::KeyNotFoundException);
}

TEST_F(GeneratedClipTest, TheMainTentacleHasASpriteAndATear) {
    auto clip = Node::Create<McLystokMain>();
    EXPECT_EQ(clip->Id(), "level1/McLystokMain");
    ASSERT_TRUE(clip->Content());
    EXPECT_EQ(clip->Content()->Data()->Name, "level1/McLystokMainContent");
    ASSERT_TRUE(clip->Tear());
    EXPECT_EQ(clip->Tear()->SourceData()->Name, "level1/McTear");
    EXPECT_GE(clip->Tear()->TotalFrames(), 2);
    // The accessor and the child named "tear" are the same node.
    EXPECT_EQ(&clip->GetChild("tear"), clip->Tear().get());
}

TEST_F(GeneratedClipTest, NestedClipsAreCompleteUnderTheirPartName) {
    auto stick = Node::Create<McPlanetStick>();
    auto graphics = stick->Content();
    ASSERT_TRUE(graphics);
    EXPECT_EQ(graphics->Name(), "content");  // the timeline names its part; the id stays
    EXPECT_EQ(graphics->Id(), "planets/McPlanetStickGraphics");
    EXPECT_EQ(graphics->Parts().size(), 3u);
    EXPECT_EQ(graphics->Instance20687153()->Data()->Name, "planets/McPlanetStickBall");

    auto rose = Node::Create<McRoseHeadDown>();
    // The seven parts of McRoseHeadLightDown, reached through the part named "content".
    EXPECT_EQ(rose->Content()->Parts().size(), 7u);
    EXPECT_EQ(rose->Content()->Light()->Data()->Name, "level1/McRoseLightBlue");

    auto test = Node::Create<McTestAnimation>();
    EXPECT_EQ(test->Layer1()->Name(), "Layer1");
    EXPECT_EQ(test->Layer1()->Light()->Data()->Name, "level1/McRoseLightBlue2");
}

TEST_F(GeneratedClipTest, PartsOfOneArtShareItsData) {
    auto rose = Node::Create<McRoseHeadLightDown>();
    // Data handles are compared by address, so parts drawn from the same art must hold one shared
    // object, not equal copies.
    const auto& petal = rose->Instance5232203()->Data();
    for (const auto& part : {rose->Instance5232206(), rose->Instance5232209(), rose->Instance5232218(),
                             rose->Instance5232221()}) {
        EXPECT_EQ(part->Data(), petal);
    }
    // The sharing reaches across clip classes: McRoseHeadFront's part holds the same object.
    EXPECT_EQ(Node::Create<McRoseHeadFront>()->Instance5232245()->Data(), petal);
    EXPECT_EQ(Node::Create<McLightView11>()->Instance5230326()->Data(),
              Node::Create<McLightView12>()->Instance5230352()->Data());
    auto grass = Node::Create<McBaloonGrassAll>()->Instance5244430()->Data();
    EXPECT_EQ(Node::Create<McBaloonTailEnd>()->Instance5244474()->Data(), grass);
    EXPECT_EQ(Node::Create<McRotatorGrassAll>()->Instance5244712()->Data(), grass);
}

TEST_F(GeneratedClipTest, TheTimelineMovesThePartsFromTheFirstFrameOn) {
    auto light = Node::Create<McLightView7>();
    // More than one frame, so a later update can show the part in a different state.
    EXPECT_GT(light->TotalFrames(), 1);
    EXPECT_GT(light->Size().X, 0);
    // Read before any update, then again a quarter second later; the part's opacity must differ,
    // showing that the timeline drives it.
    const float opacity = light->Instance5230392()->OpacityFloat();
    light->Update(0.25f);
    EXPECT_NE(light->Instance5230392()->OpacityFloat(), opacity);
}

TEST(GeneratedClipLoadTest, AClipWithoutItsTimelineIsNotMade) {
    // A plain TEST without the fixture: its only content game looks in an empty temporary folder,
    // so McLightView1 cannot load its timeline and creation throws.
    Velvane::Testing::TempFolder empty;
    Testing::ContentGame nothing(empty.Path());
    EXPECT_ANY_THROW(Node::Create<McLightView1>());
}

}  // namespace
}  // namespace Velvane::Content::Clips
