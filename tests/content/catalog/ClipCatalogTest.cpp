#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "content/catalog/ClipCatalog.h"
#include "content/catalog/ClipCatalogTable.h"
#include "content/catalog/DiagnosticTrace.h"
#include "content/clips/GeneratedClip.h"
#include "content/clips/Level1Clips.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/Sprite.h"
#include "tests/content/GameContentFixture.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Content {
namespace {

using Pelmora2D::Visual::MovieClip;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;
using Pelmora2D::Visual::Sprite;

// Collects the diagnostic trace while alive.
class TraceCapture {
public:
    TraceCapture() {
        previous_ = DiagnosticTrace::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~TraceCapture() { DiagnosticTrace::SetSink(std::move(previous_)); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<std::string> lines;

private:
    DiagnosticTrace::Sink previous_;
};

std::string KindName(ClipKind kind) {
    switch (kind) {
        case ClipKind::Sprite:
            return "sprite";
        case ClipKind::MovieClip:
            return "movie clip";
        case ClipKind::Composite:
            return "composite";
    }
    return "?";
}

// ---- the table ----

TEST(ClipCatalogTableTest, SectionsInSearchOrderWithTheirEntryCounts) {
    struct Expected {
        const char* section;
        std::size_t entries;
    };
    const Expected expected[] = {
        {"level1", 32},
        {"spikes", 2},
        {"fakeHero", 25},
        {"chapter1", 28},
        {"chapter2", 29},
        {"chapter3", 8},
        {"chapter4", 37},
        {"chapter5", 48},
        {"chapter5Backgrounds", 7},
        {"chapter4Backgrounds", 6},
        {"chapter3More", 6},
        {"chapter6", 32},
        {"newFriend", 55},
        {"common", 87},
        {"common2", 18},
        {"lights", 9},
        {"planets", 31},
        {"finalLevel", 1},
        {"menuBackgrounds", 2},
    };
    auto sections = ClipCatalogTable::Sections();
    ASSERT_EQ(sections.size(), std::size(expected));
    for (std::size_t i = 0; i < sections.size(); ++i) {
        SCOPED_TRACE(expected[i].section);
        EXPECT_EQ(sections[i].Name, expected[i].section);
        EXPECT_EQ(sections[i].Sprites.size() + sections[i].MovieClips.size() + sections[i].Composites.size(),
                  expected[i].entries);
    }
}

TEST(ClipCatalogTableTest, HoldsTheWholeArtByKind) {
    std::size_t sprites = 0, clips = 0, composites = 0;
    std::set<std::string_view> names;
    for (const CatalogSection& section : ClipCatalogTable::Sections()) {
        sprites += section.Sprites.size();
        clips += section.MovieClips.size();
        composites += section.Composites.size();
        names.insert(section.Sprites.begin(), section.Sprites.end());
        names.insert(section.MovieClips.begin(), section.MovieClips.end());
        names.insert(section.Composites.begin(), section.Composites.end());
    }
    EXPECT_EQ(sprites + clips + composites, 463u);
    EXPECT_EQ(names.size(), 421u);
    EXPECT_EQ(sprites, 353u);
    EXPECT_EQ(clips, 83u);
    EXPECT_EQ(composites, 27u);
}

// Every name that stands in more than one section, with the section and kind that win.
TEST(ClipCatalogTest, TheFirstSectionThatKnowsANameWins) {
    struct Shared {
        const char* name;
        std::vector<std::string> sections;
        ClipKind winner;
    };
    const std::vector<Shared> shared = {
        {"McBackgroundContent2_6", {"chapter2", "chapter6"}, ClipKind::Sprite},
        {"McBackgroundContent4_6", {"chapter4Backgrounds", "chapter6"}, ClipKind::Sprite},
        {"McBackgroundContent4_7", {"chapter4Backgrounds", "newFriend"}, ClipKind::Sprite},
        {"McBackgroundContent5_6", {"chapter5Backgrounds", "chapter6"}, ClipKind::Sprite},
        {"McBaloonGrassAll", {"chapter5", "newFriend"}, ClipKind::Composite},
        {"McBaloonLegs", {"chapter5", "newFriend"}, ClipKind::Sprite},
        {"McBaloonTailEnd", {"chapter5", "newFriend"}, ClipKind::Composite},
        {"McCircleSpikesView", {"spikes", "common"}, ClipKind::MovieClip},
        {"McColorFix", {"chapter4Backgrounds", "lights"}, ClipKind::Sprite},
        {"McEyeBall", {"fakeHero", "chapter5", "common"}, ClipKind::Sprite},
        {"McEyeBallWhite", {"chapter4", "common", "common2"}, ClipKind::Sprite},
        {"McEyeDead", {"chapter5", "common"}, ClipKind::Sprite},
        {"McEyeSpotlight", {"fakeHero", "chapter5", "common"}, ClipKind::Sprite},
        {"McFakeHeroBackground", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroBackgroundBlack", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroBackgroundWhite", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroEye", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroEyeBall", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroEyeBallBlack", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroEyeBallWhite", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroEyeBlack", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroEyeBlink", {"fakeHero", "newFriend"}, ClipKind::MovieClip},
        {"McFakeHeroEyeBlinkBlack", {"fakeHero", "newFriend"}, ClipKind::MovieClip},
        {"McFakeHeroEyeOpen", {"fakeHero", "newFriend"}, ClipKind::MovieClip},
        {"McFakeHeroEyeSmile", {"fakeHero", "newFriend"}, ClipKind::MovieClip},
        {"McFakeHeroEyeSmileBlack", {"fakeHero", "newFriend"}, ClipKind::MovieClip},
        {"McFakeHeroHotspot", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroHotspotBlack", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroHotspotWhite", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroShadow", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroShadowBlack", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroShadowWhite", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFlowerHead", {"chapter1", "common"}, ClipKind::Sprite},
        {"McGreenPlanetFly", {"chapter6", "planets"}, ClipKind::Sprite},
        {"McRotatorBase", {"chapter5", "newFriend"}, ClipKind::Sprite},
        {"McRoundDragSquareView", {"chapter4", "common"}, ClipKind::Sprite},
        {"McTailTexture", {"chapter2", "common"}, ClipKind::Sprite},
        {"McTailTextureWhite", {"chapter4", "common"}, ClipKind::Sprite},
        {"McTear", {"level1", "chapter5"}, ClipKind::MovieClip},
    };

    // The table's own view: the sections of every name, in search order.
    std::map<std::string, std::vector<std::string>> sectionsOf;
    for (const CatalogSection& section : ClipCatalogTable::Sections()) {
        for (auto list : {section.Sprites, section.MovieClips, section.Composites}) {
            for (std::string_view name : list) {
                sectionsOf[std::string(name)].emplace_back(section.Name);
            }
        }
    }
    std::map<std::string, std::vector<std::string>> several;
    for (const auto& [name, sections] : sectionsOf) {
        if (sections.size() > 1) {
            several[name] = sections;
        }
    }
    std::map<std::string, std::vector<std::string>> expected;
    for (const Shared& entry : shared) {
        expected[entry.name] = entry.sections;
    }
    EXPECT_EQ(several, expected);

    for (const Shared& entry : shared) {
        SCOPED_TRACE(entry.name);
        std::optional<ClipEntry> found = ClipCatalog::Find(entry.name);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->ArtPath, entry.sections.front() + "/" + entry.name);
        EXPECT_EQ(KindName(found->Kind), KindName(entry.winner));
        EXPECT_EQ(found->CompositeFactory != nullptr, entry.winner == ClipKind::Composite);
        for (const std::string& section : entry.sections) {
            EXPECT_TRUE(ClipCatalog::FindIn(section, entry.name)) << section;
        }
    }
}

TEST(ClipCatalogTest, TwoSquareDragViewsShareTheArtOfTheirRoundNeighbours) {
    struct Case {
        const char* section;
        const char* name;
        const char* artPath;
    };
    const Case cases[] = {
        {"newFriend", "McRoundDragSquareView_7", "newFriend/McRoundDragView_7"},
        {"newFriend", "McDragSquareView_7", "newFriend/McDragView_7"},
        {"newFriend", "McRoundDragView_7", "newFriend/McRoundDragView_7"},
        {"newFriend", "McDragView_7", "newFriend/McDragView_7"},
        {"common", "McRoundDragSquareView", "common/McRoundDragSquareView"},
        {"common", "McDragSquareView", "common/McDragSquareView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ClipEntry> entry = ClipCatalog::FindIn(c.section, c.name);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->ArtPath, c.artPath);
        EXPECT_EQ(entry->Kind, ClipKind::Sprite);
    }
    EXPECT_EQ(ClipCatalog::Find("McRoundDragSquareView_7")->ArtPath, "newFriend/McRoundDragView_7");
}

TEST(ClipCatalogTest, EachSectionHasItsOwnLookup) {
    using Lookup = std::optional<ClipEntry> (*)(std::string_view);
    struct Case {
        Lookup lookup;
        const char* section;
        const char* name;  // a name the section holds
    };
    const Case cases[] = {
        {&ClipCatalog::Level1, "level1", "McIntroLogo"},
        {&ClipCatalog::Spikes, "spikes", "McSimpleSpikesView"},
        {&ClipCatalog::FakeHero, "fakeHero", "McFakeHeroShadow_6"},
        {&ClipCatalog::Chapter1, "chapter1", "McStoneView0"},
        {&ClipCatalog::Chapter2, "chapter2", "McHeroBlackView"},
        {&ClipCatalog::Chapter3, "chapter3", "McBackground3_0Content"},
        {&ClipCatalog::Chapter4, "chapter4", "McEggView0"},
        {&ClipCatalog::Chapter5, "chapter5", "McFlyBody"},
        {&ClipCatalog::Chapter5Backgrounds, "chapter5Backgrounds", "McBackgroundContent5_1"},
        {&ClipCatalog::Chapter4Backgrounds, "chapter4Backgrounds", "McBackgroundContent4_5"},
        {&ClipCatalog::Chapter3More, "chapter3More", "McStoneLongView"},
        {&ClipCatalog::Chapter6, "chapter6", "McHeroView_6"},
        {&ClipCatalog::NewFriend, "newFriend", "McParticle_7"},
        {&ClipCatalog::Common, "common", "McSnotEnd"},
        {&ClipCatalog::Common2, "common2", "McEyeBlack"},
        {&ClipCatalog::Lights, "lights", "McLightView7"},
        {&ClipCatalog::Planets, "planets", "McPlanetTablo"},
        {&ClipCatalog::FinalLevel, "finalLevel", "McEndRose"},
        {&ClipCatalog::MenuBackgrounds, "menuBackgrounds", "McBackground4Content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        std::optional<ClipEntry> own = c.lookup(c.name);
        ASSERT_TRUE(own);
        EXPECT_EQ(own->ArtPath, std::string(c.section) + "/" + c.name);
        EXPECT_EQ(ClipCatalog::FindIn(c.section, c.name)->ArtPath, own->ArtPath);
        // Another section's name is not this section's.
        EXPECT_FALSE(c.lookup(std::string_view(c.section) == "common" ? "McIntroLogo" : "McSnotEnd"));
    }
    EXPECT_FALSE(ClipCatalog::FindIn("Common", "McSnotEnd"));
    EXPECT_FALSE(ClipCatalog::FindIn("menu", "McSnotEnd"));
    EXPECT_FALSE(ClipCatalog::FindIn("", "McSnotEnd"));
}

TEST(ClipCatalogTest, NamesCompareExactly) {
    EXPECT_TRUE(ClipCatalog::Find("McSnotEnd"));
    EXPECT_FALSE(ClipCatalog::Find("mcsnotend"));
    EXPECT_FALSE(ClipCatalog::Find("McSnotEnd "));
    EXPECT_FALSE(ClipCatalog::Find(" McSnotEnd"));
    EXPECT_FALSE(ClipCatalog::Find("common/McSnotEnd"));
    EXPECT_FALSE(ClipCatalog::Find(""));
}

TEST(ClipCatalogTest, ASilentlyMissedNameIsNoneOfTheSections) {
    for (std::string_view name : ClipCatalogTable::SilentMisses()) {
        EXPECT_FALSE(ClipCatalog::Find(name)) << name;
    }
    EXPECT_EQ(ClipCatalogTable::SilentMisses().size(), 4u);
}

TEST(ClipCatalogTest, AnEntryOfAnotherKindIsRefused) {
    ClipEntry entry{nullptr, "common/McSnotEnd", static_cast<ClipKind>(3)};
    EXPECT_TRUE(Testing::ThrowsWithMessage<Pelmora2D::InvalidOperationException>([&] { entry.Create(); },
                                                                                 "Unknown clip kind 3."));
}

// ---- making nodes from the generated content ----

class ClipCatalogContentTest : public ::testing::Test {
protected:
    Testing::ContentGame content;
};

// Checks that node is a complete node of the entry's kind, with a texture read from the content.
void ExpectMadeAs(const ClipEntry& entry, const NodePtr& node) {
    ASSERT_NE(node, nullptr);
    switch (entry.Kind) {
        case ClipKind::Sprite: {
            ASSERT_EQ(typeid(*node), typeid(Sprite));
            auto& sprite = static_cast<Sprite&>(*node);
            ASSERT_TRUE(sprite.Data());
            EXPECT_EQ(sprite.Data()->Name, entry.ArtPath);
            ASSERT_TRUE(sprite.Texture());
            EXPECT_GT(sprite.Texture()->Width(), 0);
            EXPECT_GT(sprite.TileRect().Width, 0);
            EXPECT_GT(sprite.TileRect().Height, 0);
            break;
        }
        case ClipKind::MovieClip: {
            ASSERT_EQ(typeid(*node), typeid(MovieClip));
            auto& clip = static_cast<MovieClip&>(*node);
            ASSERT_TRUE(clip.SourceData());
            EXPECT_EQ(clip.SourceData()->Name, entry.ArtPath);
            ASSERT_TRUE(clip.Texture());
            EXPECT_GE(clip.TotalFrames(), 2);
            EXPECT_GT(clip.GetTileRectangle().Width, 0);
            break;
        }
        case ClipKind::Composite: {
            auto* clip = dynamic_cast<Clips::GeneratedClip*>(node.get());
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->Id(), entry.ArtPath);
            EXPECT_EQ(clip->Name(), entry.ArtPath);
            EXPECT_FALSE(clip->Parts().empty());
            break;
        }
    }
}

TEST_F(ClipCatalogContentTest, EveryEntryOfEverySectionMakesItsKindFromTheContent) {
    int made = 0;
    for (const CatalogSection& section : ClipCatalogTable::Sections()) {
        for (auto list : {section.Sprites, section.MovieClips, section.Composites}) {
            for (std::string_view name : list) {
                SCOPED_TRACE(std::string(section.Name) + "/" + std::string(name));
                std::optional<ClipEntry> entry = ClipCatalog::FindIn(section.Name, name);
                ASSERT_TRUE(entry);
                ExpectMadeAs(*entry, entry->Create());
                ++made;
            }
        }
    }
    EXPECT_EQ(made, 463);
}

TEST_F(ClipCatalogContentTest, EveryNameMakesTheKindOfItsFirstSection) {
    TraceCapture trace;
    std::set<std::string_view> names;
    for (const CatalogSection& section : ClipCatalogTable::Sections()) {
        for (auto list : {section.Sprites, section.MovieClips, section.Composites}) {
            names.insert(list.begin(), list.end());
        }
    }
    for (std::string_view name : names) {
        SCOPED_TRACE(name);
        NodePtr node = ClipCatalog::Create(std::string(name));
        ExpectMadeAs(*ClipCatalog::Find(name), node);
    }
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(ClipCatalogContentTest, NamesOfSeveralSectionsMakeTheFirstSectionsArt) {
    auto eyeBall = std::dynamic_pointer_cast<Sprite>(ClipCatalog::Create("McEyeBall"));
    ASSERT_TRUE(eyeBall);
    EXPECT_EQ(eyeBall->Data()->Name, "fakeHero/McEyeBall");

    NodePtr grass = ClipCatalog::Create("McBaloonGrassAll");
    auto* composite = dynamic_cast<Clips::GeneratedClip*>(grass.get());
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(composite->Id(), "chapter5/McBaloonGrassAll");

    auto square = std::dynamic_pointer_cast<Sprite>(ClipCatalog::Create("McRoundDragSquareView_7"));
    ASSERT_TRUE(square);
    EXPECT_EQ(square->Data()->Name, "newFriend/McRoundDragView_7");
}

TEST_F(ClipCatalogContentTest, ACompositeIsItsOwnGeneratedClass) {
    NodePtr node = ClipCatalog::Create("McLystokMain");
    EXPECT_EQ(typeid(*node), typeid(Clips::McLystokMain));
}

TEST_F(ClipCatalogContentTest, EveryCreateMakesANewNode) {
    NodePtr first = ClipCatalog::Create("McSnotEnd");
    NodePtr second = ClipCatalog::Create("McSnotEnd");
    EXPECT_NE(first, second);
    // The loader's cache hands both the same data.
    EXPECT_EQ(std::static_pointer_cast<Sprite>(first)->Data(),
              std::static_pointer_cast<Sprite>(second)->Data());
}

TEST_F(ClipCatalogContentTest, AMissGivesAnEmptyNodeAndIsTracedOncePerName) {
    TraceCapture trace;
    const std::string unknown = "McNoSuchViewForTheMissTest";
    NodePtr first = ClipCatalog::Create(unknown);
    NodePtr second = ClipCatalog::Create(unknown);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(typeid(*first), typeid(Node));
    EXPECT_EQ(typeid(*second), typeid(Node));
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Children().Count(), 0u);
    EXPECT_EQ(trace.lines, std::vector<std::string>{"Cannot find " + unknown});

    // Written all in lower case, a known name is a miss of its own.
    ClipCatalog::Create("mcsnotend");
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"Cannot find " + unknown, "Cannot find mcsnotend"}));
}

TEST_F(ClipCatalogContentTest, NamesLevelsGiveInVainAreMissedSilently) {
    TraceCapture trace;
    for (std::string_view name : ClipCatalogTable::SilentMisses()) {
        NodePtr node = ClipCatalog::Create(std::string(name));
        ASSERT_TRUE(node);
        EXPECT_EQ(typeid(*node), typeid(Node)) << name;
    }
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(ClipCatalogContentTest, EveryMissSharesTheOneEmptyNodeFactory) {
    TraceCapture trace;
    ClipCatalog::Create("McSpringView");
    ClipCatalog::Create("McNoSuchViewForTheFactoryTest");
    ClipCatalog::Create("McSnotStart");
    using EmptyFactory = NodePtr (*)();
    for (const char* name : {"McSpringView", "McNoSuchViewForTheFactoryTest"}) {
        const ClipCatalog::Factory* factory = ClipCatalog::CachedFactory(name);
        ASSERT_NE(factory, nullptr) << name;
        const EmptyFactory* target = factory->target<EmptyFactory>();
        ASSERT_NE(target, nullptr) << name;
        EXPECT_EQ(*target, &ClipCatalog::CreateEmptyNode) << name;
    }
    const ClipCatalog::Factory* found = ClipCatalog::CachedFactory("McSnotStart");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->target<EmptyFactory>(), nullptr);
    EXPECT_EQ(ClipCatalog::CachedFactory("McNeverAskedForInAnyTest"), nullptr);
}

// A load that fails passes its error on, and the name's factory stays to try again later.
TEST(ClipCatalogLoadTest, LoaderFailuresPassThroughAndTheNextCreateTriesAgain) {
    Velvane::Testing::TempFolder empty;
    {
        Testing::ContentGame nothing(empty.Path());
        EXPECT_THROW(ClipCatalog::Create("McTubusBase"), Pelmora2D::FileNotFoundException);
        EXPECT_NE(ClipCatalog::CachedFactory("McTubusBase"), nullptr);
        EXPECT_THROW(ClipCatalog::Create("McTubusBase"), Pelmora2D::FileNotFoundException);
    }
    Testing::ContentGame content;
    auto sprite = std::dynamic_pointer_cast<Sprite>(ClipCatalog::Create("McTubusBase"));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Data()->Name, "chapter5/McTubusBase");
}

}  // namespace
}  // namespace Velvane::Content
