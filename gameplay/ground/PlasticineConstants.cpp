/*
 * Sets the ground's collision filters on every fixture of a body, and hands out one light colour
 * per chapter look. LightFor chooses among those lights by chapter index first, then by the black
 * and white flags.
 */
#include "gameplay/ground/PlasticineConstants.h"

#include "content/effects/IPlayScreen.h"
#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/CollisionFilter.h"
#include "gameplay/physics/FixtureHandle.h"

namespace Velvane::Gameplay {

namespace {

using Pelmora2D::Graphics::Color;
using Screen = Content::Effects::IPlayScreen;

// The category and mask replace each fixture's own, but each fixture keeps its group index, so any
// grouping set on the body's fixtures still applies.
void ApplyFilter(const BodyHandle& body, std::uint32_t category, std::uint32_t mask) {
    CollisionFilter filter;
    filter.CategoryBits = category;
    filter.MaskBits = mask;
    for (const FixtureHandle& fixture : body.Fixtures()) {
        b2Filter current = fixture.FilterData();
        b2Filter wanted = filter.ToBox2D();
        wanted.groupIndex = current.groupIndex;
        fixture.SetFilterData(wanted);
    }
}

}  // namespace

void PlasticineConstants::ApplyStaticBodiesFilter(const BodyHandle& body) {
    ApplyFilter(body, GroundCategory, GroundMask);
}

void PlasticineConstants::ApplyActiveBodiesFilter(const BodyHandle& body) {
    ApplyFilter(body, ActiveBodiesCategory, ActiveBodiesMask);
}

const LightColor& PlasticineConstants::BlackLight() {
    // A function-local static is built on the first call, and every later call returns the same
    // object. The other light functions work the same way.
    static const LightColor light(Color::Black(), BlackBorderColor);
    return light;
}

const LightColor& PlasticineConstants::ValentineLight() {
    static const LightColor light(Color::Black(), Color(254, 127, 40));
    return light;
}

const LightColor& PlasticineConstants::LastChapterLight() {
    static const LightColor light(Color::Black(), Color(186, 251, 23));
    return light;
}

const LightColor& PlasticineConstants::FourthLookLight() {
    static const LightColor light(Color::Black(), Color(10, 10, 10));
    return light;
}

const LightColor& PlasticineConstants::DefaultLight() {
    static const LightColor light(Color::Black(), Color(70, 70, 70));
    return light;
}

const LightColor& PlasticineConstants::WhiteLight() {
    static const LightColor light(WhiteGroundColor, Color(162, 162, 162));
    return light;
}

// The chapter tests come before the flags, so a black level in the Valentine chapter still gets
// ValentineLight. When black and white are both true, black wins because it is tested first.
const LightColor& PlasticineConstants::LightFor(int chapterIndex, bool black, bool white) {
    if (chapterIndex == Screen::ValentineChapterIndex) {
        return ValentineLight();
    }
    if (chapterIndex == Screen::LastChapterIndex) {
        return LastChapterLight();
    }
    if (chapterIndex == Screen::FourthLookChapterIndex) {
        return FourthLookLight();
    }
    if (black) {
        return BlackLight();
    }
    if (white) {
        return WhiteLight();
    }
    return DefaultLight();
}

}  // namespace Velvane::Gameplay
