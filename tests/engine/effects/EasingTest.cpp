/*
 * Tests easing curves, the easing-function holder, typed value setters and the cosine oscillator.
 * The curve test checks exact endpoints for several functions and two worked midpoints. The setter
 * test drives bool, int and Vector2 fields of one object through getter/setter pairs and checks
 * how each type snaps or truncates the interpolated value. The oscillator tests advance time in
 * fixed slices to check it swings between its two ends. Each setter from Setters::New is handed
 * back through Setters::Free at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/effects/easing/CosChanger.h"
#include "engine/effects/easing/Curves.h"
#include "engine/effects/easing/EasingData.h"
#include "engine/effects/tweening/ValueSetter.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Effects {
namespace {

using Easing::Cubic;
using Easing::Elastic;

TEST(EasingTest, CurvesHitTheirEndValuesExactly) {
    struct Curve {
        const char* name;
        float (*f)(float);
    } curves[] = {
        {"cubic in", Cubic::EaseInFunction},  {"cubic out", Cubic::EaseOutFunction},
        {"cubic in-out", Cubic::EaseInOutFunction}, {"elastic in", Elastic::EaseIn},
        {"elastic out", Elastic::EaseOut},
    };
    for (const auto& c : curves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.f(0), 0.0f);
        EXPECT_EQ(c.f(1), 1.0f);
    }
    // Both expectations match 4t^3 on the first half: 4 * 0.25^3 = 1/16, and 4 * 0.5^3 = 0.5
    // exactly.
    EXPECT_EQ(Cubic::EaseInOutFunction(0.5f), 0.5f);
    EXPECT_EQ(Cubic::EaseInOutFunction(0.25f), 1.0f / 16);
}

TEST(EasingTest, ElasticOutOvershootsShortlyAfterTheStart) {
    float peak = 0;
    // Samples t = 0.01 to 0.39, so the overshoot must appear early in the curve.
    for (int i = 1; i < 40; ++i) {
        peak = std::max(peak, Elastic::EaseOut(static_cast<float>(i) / 100));
    }
    EXPECT_GT(peak, 1.0f);
    // With amplitude below 1 the curve uses 1 and a quarter period shift.
    EXPECT_EQ(Elastic::EaseOutFunction(0.3f, 0.1f, 0.4f), Elastic::EaseOutFunction(0.3f, 1.0f, 0.4f));
    // A period of 0 stands for 0.3.
    EXPECT_EQ(Elastic::EaseInFunction(0.7f, 1, 0), Elastic::EaseInFunction(0.7f, 1, 0.3f));
}

TEST(EasingTest, EmptyHolderAndMissingFunctionFail) {
    // NewOrNull maps a null function pointer to a null holder rather than to an empty one.
    EXPECT_EQ(Easing::EasingData::NewOrNull(nullptr), nullptr);
    Easing::EasingData empty;
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<InvalidOperationException>([&] { empty.Ease(0.5f); },
                                                                               "No ease function selected"));
    // Unlike NewOrNull, Initialize refuses a null function with an exception.
    EXPECT_THROW(empty.Initialize(nullptr), ArgumentNullException);
}

struct Values : Object {
    bool flag = false;
    int number = 0;
    Vector2 point;
};

TEST(ValueSetterTest, EachKindInterpolatesAsItShould) {
    using namespace Tweening;
    static const GetSetValue<Values, bool> flag([](Values& v) { return v.flag; }, [](Values& v, bool b) { v.flag = b; });
    static const GetSetValue<Values, int> number([](Values& v) { return v.number; },
                                                 [](Values& v, int n) { v.number = n; });
    static const GetSetValue<Values, Vector2> point([](Values& v) { return v.point; },
                                                    [](Values& v, Vector2 p) { v.point = p; });
    Values target;
    // A bool setter snaps: at a ratio below 0.5 it writes the start value false, and from 0.5 on
    // it writes the end value true.
    auto* b = Setters::New<bool>(&target, flag, true);
    b->Start();
    b->SetValue(0.49f);
    EXPECT_FALSE(target.flag);
    b->SetValue(0.5f);
    EXPECT_TRUE(target.flag);

    auto* eased = Setters::New<bool>(&target, flag, true, Easing::EasingData::NewOrNull(&Elastic::EaseOut));
    // Reset because the previous setter left the flag true and Start takes the value it begins
    // from.
    target.flag = false;
    eased->Start();
    eased->SetValue(0.1f);  // the elastic curve passes 0.5 well before a linear one
    EXPECT_TRUE(target.flag);

    auto* n = Setters::New<int>(&target, number, 10);
    n->Start();
    n->SetValue(0.55f);
    // 10 * 0.55 = 5.5 gives 5 and -10 * 0.55 = -5.5 gives -5 below, so the int setter truncates
    // toward zero instead of rounding.
    EXPECT_EQ(target.number, 5);
    auto* negative = Setters::New<int>(&target, number, -10);
    target.number = 0;
    negative->Start();
    negative->SetValue(0.55f);
    EXPECT_EQ(target.number, -5);

    auto* p = Setters::New<Vector2>(&target, point, Vector2{0.3f, -7.1f});
    target.point = {1.7f, 2.9f};
    p->Start();
    // At ratio 1 the end vector must come out exactly, with no float drift from interpolating
    // between (1.7, 2.9) and (0.3, -7.1).
    p->SetValue(1);
    EXPECT_EQ(target.point, (Vector2{0.3f, -7.1f}));

    for (ValueSetterBase* setter : std::initializer_list<ValueSetterBase*>{b, eased, n, negative, p}) {
        Setters::Free(setter);
    }
}

TEST(CosChangerTest, OscillatesBetweenItsValues) {
    // With pi as the third argument, ten 0.1 s updates (1 s in all) bring the value from 2 to 4,
    // and ten more bring it back to 2.
    Easing::CosChanger changer(2, 4, std::numbers::pi_v<float>, 0.0f);
    EXPECT_EQ(changer.Value(), 2);
    float value = 0;
    for (int i = 0; i < 10; ++i) {
        value = changer.Update(0.1f);
    }
    EXPECT_NEAR(value, 4, 1e-5);
    for (int i = 0; i < 10; ++i) {
        value = changer.Update(0.1f);
    }
    EXPECT_NEAR(value, 2, 1e-5);
}

TEST(CosChangerTest, EndsAndPhaseChangedBetweenUpdatesTakeEffectAtTheNext) {
    Easing::CosChanger changer(2, 4, 1, 0.0f);
    changer.SetFrom(10);
    changer.SetTo(20);
    changer.SetPhase(std::numbers::pi_v<float>);
    EXPECT_EQ(changer.From(), 10);
    EXPECT_EQ(changer.To(), 20);
    // Update(0) adds no time, so only the new phase and ends decide the result: phase pi gives the
    // To end 20, and phase 0 below gives the From end 10.
    EXPECT_EQ(changer.Update(0), 20);
    changer.SetPhase(0);
    EXPECT_EQ(changer.Update(0), 10);
}

}  // namespace
}  // namespace Pelmora2D::Effects
