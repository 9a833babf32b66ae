#include <gtest/gtest.h>

#include <cmath>

#include "content/effects/WindManager.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"

namespace Velvane::Content::Effects {
namespace {

float Draw(Pelmora2D::Random& random) {
    return static_cast<float>(random.NextDouble());
}

class WindManagerTest : public ::testing::Test {
protected:
    WindManagerTest() { Pelmora2D::Maths::SetRandom(Pelmora2D::Random(0)); }
    Pelmora2D::Random draws{0};  // the same sequence, to say what the wind drew
};

TEST_F(WindManagerTest, ItDrawsItsStrengthThenItsAngle) {
    WindManager wind(0.03f);
    EXPECT_EQ(wind.Strength(), Draw(draws) * 2 - 1);
    EXPECT_EQ(wind.Angle(), Draw(draws) * 2 - 1);
    EXPECT_EQ(wind.Phase(), 0);
    EXPECT_EQ(wind.Speed(), 0.03f);
}

// Once per update whatever the frame time: the angle drifts by up to 0.01, the strength is its
// cosine, the phase moves on by the speed.
TEST_F(WindManagerTest, EachUpdateDriftsTheAngleAndAdvancesThePhase) {
    WindManager wind(0.02f);
    Draw(draws);
    float angle = Draw(draws) * 2 - 1;
    float phase = 0;
    const float frameTimes[] = {1.0f / 60, 0.04f, 0, 1.0f / 30};
    for (float dt : frameTimes) {
        SCOPED_TRACE(dt);
        wind.Update(dt);
        angle += Draw(draws) * 0.01f;
        phase += 0.02f;
        EXPECT_EQ(wind.Angle(), angle);
        EXPECT_EQ(wind.Strength(), static_cast<float>(std::cos(static_cast<double>(angle))));
        EXPECT_EQ(wind.Phase(), phase);
    }
}

// (sin(place + phase) + 1) / 2 x strength: from 0 to the strength along the wave.
TEST_F(WindManagerTest, TheWindAtAPlace) {
    WindManager wind(0.5f);
    wind.Update(0);
    const float strength = wind.Strength();
    struct Case {
        float place;
        float share;  // of the strength
    };
    const Case cases[] = {{-0.5f, 0.5f}, {1.0707964f, 1}, {-2.0707963f, 0}, {0, 0.7397128f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_NEAR(wind.GetWind(c.place), c.share * strength, 1e-6f);
    }
}

}  // namespace
}  // namespace Velvane::Content::Effects
