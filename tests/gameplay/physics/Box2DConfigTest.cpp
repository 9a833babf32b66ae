/*
 * Checks the game's Box2D constants, the conversion between design units and metres, how
 * PhysicsSettings::Reset applies a config, and how CollisionFilter narrows its bits for Box2D.
 * PhysicsSettings holds static state, so its test first sets values unlike the config's. That way
 * Reset can only pass by overwriting each one.
 */
#include <gtest/gtest.h>

#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/CollisionFilter.h"
#include "gameplay/physics/PhysicsSettings.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Vector2;

TEST(Box2DConfigTest, HoldsTheGamesPhysicsConstants) {
    const Box2DConfig& config = Box2DConfig::DefaultConfig();
    // The same address on a second call shows DefaultConfig hands back one shared instance.
    EXPECT_EQ(&config, &Box2DConfig::DefaultConfig());
    EXPECT_EQ(config.VelocityIterations, 20);
    EXPECT_EQ(config.PositionIterations, 20);
    // Compared exactly: 1 / 0.033333335f is about 30, so roughly 30 design units make a metre.
    EXPECT_EQ(config.Scale, 0.033333335f);
    EXPECT_EQ(config.DefaultDensity, 0.3f);
    EXPECT_EQ(config.DefaultFriction, 1.0f);
    EXPECT_EQ(config.DefaultRestitution, 0.0f);
    EXPECT_EQ(config.Gravity, Vector2(0.0f, -10.0f));
}

TEST(Box2DConfigTest, ConvertsBetweenDesignUnitsAndMetresByTheScale) {
    // The usual reach of an eye or a hint, 200 design units times the scale. In single precision
    // that is 6.666667 (6.6666665 would be 200 / 30).
    EXPECT_EQ(Box2DConfig::ToMetres(200.0f), 6.666667f);
    // Proves ToMetres multiplies by the scale rather than dividing by 30, since the two round to
    // different floats.
    EXPECT_NE(Box2DConfig::ToMetres(200.0f), 200.0f / 30.0f);
    EXPECT_EQ(Box2DConfig::ToMetres(Vector2(30.0f, -60.0f)),
              Vector2(30.0f * 0.033333335f, -60.0f * 0.033333335f));
    // Divided by the scale, which is not the same as times 30.
    EXPECT_EQ(Box2DConfig::ToDesignUnits(1.0f), 1.0f / 0.033333335f);
    EXPECT_EQ(Box2DConfig::ToDesignUnits(Vector2(0.1f, 2.0f)),
              Vector2(0.1f / 0.033333335f, 2.0f / 0.033333335f));
}

TEST(PhysicsSettingsTest, ResetTakesTheConfigsIterationsAndTurnsContinuousCollisionOff) {
    // Each value differs from the config's, so each expectation below fails unless Reset replaced
    // it.
    PhysicsSettings::SetVelocityIterations(16);
    PhysicsSettings::SetPositionIterations(3);
    PhysicsSettings::SetContinuousPhysics(true);
    PhysicsSettings::Reset(Box2DConfig::DefaultConfig());
    EXPECT_EQ(PhysicsSettings::VelocityIterations(), 20);
    EXPECT_EQ(PhysicsSettings::PositionIterations(), 20);
    EXPECT_FALSE(PhysicsSettings::ContinuousPhysics());
}

struct FilterCase {
    std::uint32_t Bits;
    std::uint16_t Kept;
};

TEST(CollisionFilterTest, KeepsTheLow16BitsOfCategoryAndMask) {
    // 0x00010000 keeps 0 and 0x00018002 keeps 0x8002, so bits 16 and up are dropped, not saturated
    // to 0xFFFF.
    const FilterCase cases[] = {
        {0x7FFFFFF9u, 0xFFF9u}, {0xFFFFFFFFu, 0xFFFFu}, {0x00000004u, 0x0004u},
        {0x00008000u, 0x8000u}, {0x00010000u, 0x0000u}, {0x00018002u, 0x8002u},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.Bits);
        // Category and mask get the same bits so one expected value checks both. The negative
        // group index must pass through unchanged.
        CollisionFilter filter{c.Bits, c.Bits, -3};
        b2Filter kept = filter.ToBox2D();
        EXPECT_EQ(kept.categoryBits, c.Kept);
        EXPECT_EQ(kept.maskBits, c.Kept);
        EXPECT_EQ(kept.groupIndex, -3);
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
