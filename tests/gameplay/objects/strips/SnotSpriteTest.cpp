/*
 * Checks the strip sprites drawn along a tentacle rope. It covers where the base SnotSprite lays
 * its width pairs, that a degenerate rope still yields finite vertices, and how a lit spring band
 * glows. It also checks the fixed colours of the chapter-coloured bands, the colour ramp of
 * trampoline bands and the texture repeat of textured bands. Each test builds a rope through the
 * strip fixture and hangs a band off its clip, using the clip's start, neck and end widths. It
 * then updates the band and reads its polygon or border vertices, six per segment. Bands that take
 * a Look get it from a fake play screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/visual/Node.h"
#include "gameplay/factory/ClipFactory.h"
#include "gameplay/objects/strips/BlackSnotSprite.h"
#include "gameplay/objects/strips/BlackTrampolineSprite.h"
#include "gameplay/objects/strips/GreenSnotSprite.h"
#include "gameplay/objects/strips/SnotSprite.h"
#include "gameplay/objects/strips/SpringSnotSprite.h"
#include "gameplay/objects/strips/TextureSnotSprite.h"
#include "gameplay/objects/strips/WhiteSnotSprite.h"
#include "gameplay/objects/strips/WhiteTrampolineSprite.h"
#include "gameplay/physics/Box2DConfig.h"
#include "tests/gameplay/objects/strips/StripTesting.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Graphics::Color;
using Pelmora2D::Visual::Node;
using Testing::Look;
using Testing::StripFixture;

class SnotSpriteTest : public StripFixture {};

// The pairs a band lays through its rope, as the base asks for them.
class PairsProbe : public SnotSprite {
public:
    using SnotSprite::SnotSprite;
    // GetPairs is protected and fills the vector it is given, so this subclass exposes it and
    // returns the filled copy.
    std::vector<PointPair> Pairs() {
        std::vector<PointPair> pairs;
        GetPairs(pairs);
        return pairs;
    }
};

// Centre and width of a pair, in the design units the pairs are laid in.
Vector2 Centre(const PairsProbe::PointPair& pair) {
    return (pair.First + pair.Second) / 2.0f;
}

float Width(const PairsProbe::PointPair& pair) {
    return Vector2::Distance(pair.First, pair.Second);
}

TEST_F(SnotSpriteTest, ARopeOfThreePartsGivesFivePairsFromRootToTip) {
    MakeRope();
    ASSERT_EQ(snot->Parts().size(), 3u);
    auto probe = Node::Create<PairsProbe>(*owner, owner->StartWidth(), owner->NeckWidth(), owner->EndWidth());
    const std::vector<PairsProbe::PointPair> pairs = probe->Pairs();
    ASSERT_EQ(pairs.size(), 5u);
    auto units = [](Vector2 metres) { return Box2DConfig::ToDesignUnits(metres); };
    const Vector2 p0 = units(snot->Parts()[0].Position());
    const Vector2 p1 = units(snot->Parts()[1].Position());
    struct Case {
        Vector2 at;
        float width;
    };
    // The five pairs run root, first part, the midpoint between the first and second parts, second
    // part, tip. The third part adds no pair of its own, and the tip pair is expected at the
    // clip's end position.
    const Case cases[] = {{units(owner->StartPosition()), 28},
                          {p0, 6},
                          {(p0 + p1) / 2.0f, 6},
                          {p1, 6},
                          {units(owner->EndPosition()), 10}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Centre(pairs[i]).X, cases[i].at.X, 1e-3f);
        EXPECT_NEAR(Centre(pairs[i]).Y, cases[i].at.Y, 1e-3f);
        EXPECT_NEAR(Width(pairs[i]), cases[i].width, 1e-3f);
    }
    // The part pair lies across the line from the root to the next part.
    const Vector2 across = pairs[1].First - pairs[1].Second;
    // A zero dot product with the chord from the root to the second part means the first part's
    // pair lies across the direction through its neighbours, not across either single link.
    EXPECT_NEAR(Vector2::Dot(across, p1 - units(owner->StartPosition())), 0.0f, 1e-2f);
}

TEST_F(SnotSpriteTest, ABandOnARopeOfOnePointStaysDefined) {
    // Start and end coincide, so the band's first update sees links of zero length; its vertices
    // must still come out finite.
    snot = Build("snot", {3, 4}, {3, 4});
    owner = BodyClip::Create<SnotBodyClipBase>(Builder(), snot, nullptr, nullptr);
    // Before the tip's nudge moves it, every point of the rope is on one spot.
    auto band = Node::Create<SnotSprite>(*owner, owner->StartWidth(), owner->NeckWidth(), owner->EndWidth());
    band->Update(FrameTime);
    // Two physics steps sit between the two updates, so the second update sees the rope after the
    // tip has moved.
    StepPhysics(2);
    band->Update(FrameTime);
    ASSERT_FALSE(band->PolygonVertices().empty());
    for (const auto& vertex : band->PolygonVertices()) {
        EXPECT_TRUE(std::isfinite(vertex.Position.X) && std::isfinite(vertex.Position.Y));
    }
}

TEST_F(SnotSpriteTest, ALitSpringBandGlowsInTwentyUpdatesAndFadesBackAsFast) {
    MakeRope();
    Look look;
    auto band = Node::Create<SpringSnotSprite>(look, *owner, owner->StartWidth(), owner->NeckWidth(),
                                               owner->EndWidth());
    band->SetLit(true);
    // Glow rises by a twentieth per update, so after 19 updates it is still below 1 and the
    // twentieth reaches 1. Clearing the light takes the same twenty updates to get back to 0.
    for (int i = 0; i < 19; ++i) {
        band->Update(FrameTime);
    }
    EXPECT_LT(band->Glow(), 1.0f);
    band->Update(FrameTime);
    EXPECT_EQ(band->Glow(), 1.0f);
    EXPECT_EQ(band->EndColor(), Color(200, 200, 200, 0));
    band->SetLit(false);
    for (int i = 0; i < 20; ++i) {
        band->Update(FrameTime);
    }
    EXPECT_EQ(band->Glow(), 0.0f);
    EXPECT_EQ(band->EndColor(), Color(0, 0, 0, 0));
}

// Station j of a band's smoothed edges is the first vertex of its segment.
Color Station(const SnotSprite& band, std::size_t j) {
    // Each segment is two triangles, or six vertices, so vertex 6j opens segment j.
    return band.PolygonVertices()[6 * j].Color;
}

TEST_F(SnotSpriteTest, BlackBandsKeepTheirColoursWhateverTheirOpacity) {
    MakeRope();
    Look black(Content::Effects::IPlayScreen::BlackChapterIndex);
    auto root = MakeRoot(300, 200);
    struct Case {
        const char* name;
        std::shared_ptr<SnotSprite> band;
        Color first;
    };
    // A template lambda: T cannot be deduced from the arguments, so callers name it with
    // make.operator()<T>().
    auto make = [&]<class T>() {
        return Node::Create<T>(black, *owner, owner->StartWidth(), owner->NeckWidth(), owner->EndWidth());
    };
    const Case cases[] = {
        {"black", make.operator()<BlackSnotSprite>(), Color(0, 94, 118)},
        {"green", make.operator()<GreenSnotSprite>(), Color(0xC3, 0xFF, 0x13)},
        {"white", make.operator()<WhiteSnotSprite>(), Color(0xA0, 0xA0, 0xA0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->AddChild(c.band);
        root->UpdateNode(FrameTime);
        Draw(*root, 300, 200);
        // A copy of the vertices at full opacity. After the opacity is set to 0.4 and the root is
        // drawn again, they must be identical, colours included.
        const std::vector<Pelmora2D::Graphics::Vertex> opaque = c.band->PolygonVertices();
        EXPECT_EQ(Station(*c.band, 0), c.first);
        c.band->SetOpacityFloat(0.4f);
        Draw(*root, 300, 200);
        EXPECT_EQ(c.band->PolygonVertices(), opaque);
        root->RemoveChild(*c.band);
    }
}

TEST_F(SnotSpriteTest, TrampolineBandsAreLightInTheMiddleAndDarkAtTheEnds) {
    MakeRope();
    struct Case {
        int chapter;
        bool white;
        Color middle;
        Color end;
    };
    const Case cases[] = {
        {Content::Effects::IPlayScreen::BlackChapterIndex, false, Color(0, 254, 254), Color(0, 94, 118)},
        {Content::Effects::IPlayScreen::WhiteChapterIndex, true, Color(0xCC, 0xCC, 0xCC),
         Color(0xA0, 0xA0, 0xA0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        Look look(c.chapter);
        std::shared_ptr<BlackTrampolineSprite> band;
        if (c.white) {
            band = Node::Create<WhiteTrampolineSprite>(look, *owner, owner->StartWidth(), owner->NeckWidth(),
                                                       owner->EndWidth());
        } else {
            band = Node::Create<BlackTrampolineSprite>(look, *owner, owner->StartWidth(), owner->NeckWidth(),
                                                       owner->EndWidth());
        }
        band->Update(FrameTime);
        // Blend position 5 of 10 is the middle of the band and 0 and 10 are its two ends, so both
        // ends must give the same dark colour.
        EXPECT_EQ(band->GetIntermidiateColorLineSize(5, 10), c.middle);
        EXPECT_EQ(band->GetIntermidiateColorLineSize(0, 10), c.end);
        EXPECT_EQ(band->GetIntermidiateColorLineSize(10, 10), c.end);
        // The band's stations: the first keeps the black band's start colour in both looks.
        const int stations = band->BorderPointsCount() / 2;
        EXPECT_EQ(Station(*band, 0), Color(0, 94, 118));
        // The last station takes the band's own blend for its place, pinned by number just above:
        // the station count comes from the smoothing, so the blend is the one way to name it.
        EXPECT_EQ(band->PolygonVertices()[6 * static_cast<std::size_t>(stations - 2) + 1].Color,
                  band->GetIntermidiateColorLineSize(stations - 1, stations));
        // The border's second half repeats its first, vertex by vertex.
        const auto& border = band->BorderVertices();
        // Each vertex k is compared with vertex half + k, so an odd border size leaves its last
        // vertex unchecked.
        const std::size_t half = border.size() / 2;
        for (std::size_t k = 0; k < half; ++k) {
            ASSERT_EQ(border[half + k].Color, border[k].Color) << k;
        }
    }
}

TEST_F(SnotSpriteTest, TexturedBandsRepeatTheirTextureATenthASegmentAndTakeTheirColour) {
    MakeRope();
    Look look;
    auto band = Node::Create<TextureSnotSprite>(look, *owner, owner->StartWidth(), owner->NeckWidth(),
                                                owner->EndWidth(), "strongSnotTexture");
    EXPECT_EQ(band->Texture(), ClipFactory::GetTexture("strongSnotTexture"));
    EXPECT_EQ(band->NeckColor(), Color::White());
    band->Update(FrameTime);
    const auto& vertices = band->PolygonVertices();
    // Twelve segments are needed to reach segment 11. Since u advances a tenth per segment,
    // segment k spans k/10 to (k+1)/10.
    const std::size_t segments = vertices.size() / 6;
    ASSERT_GE(segments, 12u);
    // Segment 11 spans u from 1.1 to 1.2: the texture repeats, v runs across the band.
    EXPECT_FLOAT_EQ(vertices[6 * 11 + 1].TextureCoordinate.X, 1.2f);
    EXPECT_FLOAT_EQ(vertices[6 * 11 + 2].TextureCoordinate.X, 1.1f);
    EXPECT_EQ(vertices[6 * 11 + 2].TextureCoordinate.Y, 1.0f);
    // vertices is a reference into the band, so the new colour must show on the first and last
    // vertices at once, without another update.
    band->SetTextureColor(Color(255, 40, 40));
    EXPECT_EQ(vertices[0].Color, Color(255, 40, 40));
    EXPECT_EQ(vertices.back().Color, Color(255, 40, 40));
}

}  // namespace
}  // namespace Velvane::Gameplay
