#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "gameplay/IClickable.h"
#include "gameplay/IPositionDepedent.h"
#include "gameplay/VelvaneBodyClip.h"
#include "gameplay/screen/ClickableComparer.h"
#include "gameplay/screen/TouchPositionProvider.h"
#include "tests/gameplay/GameplayFixture.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Input::Touch;
using Testing::GameplayFixture;

// A clickable that records what it is offered and answers as set.
class Clickable : public VelvaneBodyClip, public IClickable {
public:
    Clickable(LevelBuilderBase& builder, BodyHandle body, std::string name, std::vector<std::string>& log)
        : VelvaneBodyClip(builder, std::move(body), nullptr, nullptr), name_(std::move(name)), log_(log) {}

    int Priority(Vector2) override { return priority; }
    float TouchDistance(Vector2 point) override {
        return distance ? *distance : VelvaneBodyClip::TouchDistance(point);
    }
    bool AcceptFreeTouches() const override { return acceptFree; }
    bool TouchBegan(Touch&) override {
        log_.push_back(name_ + " began");
        return accept;
    }
    void TouchEnd(Touch& touch) override {
        log_.push_back(name_ + " end");
        if (onEnd) {
            onEnd(touch);
        }
    }
    void TouchMove(Touch&) override { log_.push_back(name_ + " move"); }

    int priority = 0;
    std::optional<float> distance;
    bool acceptFree = true;
    bool accept = true;
    std::function<void(Touch&)> onEnd;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class TouchRoutingTest : public GameplayFixture {
protected:
    std::shared_ptr<Clickable> AddClickable(const std::string& name, Vector2 at) {
        return BodyClip::Create<Clickable>(Builder(), CircleBody(at, 0.2f), name, log);
    }

    Touch TouchAt(Vector2 metres) {
        Touch touch;
        touch.Position = harness.LevelToCanvas(metres);
        return touch;
    }

    std::vector<std::string> log;
};

TEST_F(TouchRoutingTest, HigherPriorityFirstThenNearerAndNearTiesKeepTheQueryOrder) {
    VelvaneGame& game = Load({});
    auto far = AddClickable("far", {5.5f, 5});
    auto near = AddClickable("near", {5.2f, 5});
    auto important = AddClickable("important", {6.2f, 5});
    important->priority = 1;
    far->accept = near->accept = important->accept = false;
    Touch touch = TouchAt({5, 5});
    EXPECT_TRUE(game.TouchBegin(touch));
    EXPECT_EQ(log, (std::vector<std::string>{"important began", "near began", "far began"}));
    EXPECT_EQ(game.FreeTouches(), (std::vector<Touch*>{&touch}));

    // Distances within 1e-4 of each other: the order the world query found them in.
    log.clear();
    far->distance = 1.0f;
    near->distance = 1.00005f;
    important->priority = 0;
    important->distance = 0.99995f;
    std::vector<std::string> queryOrder;
    game.Builder()->World().QueryAABB(
        FarseerUtil::CreateAABB({5, 5}, 3, 3), [&](const FixtureHandle& fixture) {
            queryOrder.push_back(
                dynamic_cast<Clickable*>(fixture.Body().UserData()) == far.get()    ? "far began"
                : dynamic_cast<Clickable*>(fixture.Body().UserData()) == near.get() ? "near began"
                                                                                    : "important began");
            return true;
        });
    game.ProcessTouchIsFree(touch, false);
    EXPECT_EQ(log, queryOrder);
    game.TouchEnd(touch);
}

// Clickables are looked for in the 3 x 3 m box round the finger: a circle of 0.2 m whose centre is
// 1.6 m away along an axis reaches into it; one 2.1 m away stays out, also with the 0.1 m the world
// pads every bounding box with.
TEST_F(TouchRoutingTest, OnlyClickablesReachingIntoTheThreeMetreBoxAroundTheFingerAreOffered) {
    struct Case {
        Vector2 offset;
        bool offered;
    };
    const Case cases[] = {
        {{1.6f, 0}, true},  {{-1.6f, 0}, true},  {{0, 1.6f}, true},  {{0, -1.6f}, true},
        {{2.1f, 0}, false}, {{-2.1f, 0}, false}, {{0, 2.1f}, false}, {{0, -2.1f}, false},
    };
    const Vector2 finger(10, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.X << ", " << c.offset.Y);
        log.clear();
        VelvaneGame& game = Load({});
        auto clickable = AddClickable("clickable", finger + c.offset);
        Touch touch = TouchAt(finger);
        EXPECT_TRUE(game.TouchBegin(touch));
        EXPECT_EQ(log, c.offered ? std::vector<std::string>{"clickable began"} : std::vector<std::string>{});
        EXPECT_EQ(game.TouchOwner(touch), c.offered ? clickable.get() : nullptr);
        game.TouchEnd(touch);
    }
}

// Distances within the tolerance of their neighbours but not of each other (a chain a ~ b ~ c, a
// before c) make no strict ordering; the sort still gives one answer for each order it is given:
// a clickable moves only past those it goes strictly before.
TEST_F(TouchRoutingTest, TheCandidateSortIsDefinedForChainsOfNearTies) {
    Load({});
    auto a = AddClickable("a", {5, 5});
    auto b = AddClickable("b", {5, 5});
    auto c = AddClickable("c", {5, 5});
    auto top = AddClickable("top", {5, 5});
    a->distance = 1.0f;
    b->distance = 1.00008f;
    c->distance = 1.00016f;
    top->distance = 2.0f;
    top->priority = 1;
    struct Case {
        std::vector<Clickable*> given;
        std::vector<Clickable*> sorted;
    };
    const Case cases[] = {
        {{c.get(), b.get(), a.get()}, {c.get(), b.get(), a.get()}},
        {{c.get(), a.get(), b.get()}, {a.get(), c.get(), b.get()}},
        {{b.get(), c.get(), a.get(), top.get()}, {top.get(), b.get(), a.get(), c.get()}},
    };
    for (const Case& k : cases) {
        std::vector<IClickable*> clickables(k.given.begin(), k.given.end());
        ClickableComparer({5, 5}).Sort(clickables);
        EXPECT_EQ(clickables, std::vector<IClickable*>(k.sorted.begin(), k.sorted.end()));
    }
}

// A touch is a watched position of weight 5, and the listeners hear of every entry. The touch's
// provider entered twice: its end takes out both, with their weight, and tells the listeners once,
// before the provider is freed.
TEST_F(TouchRoutingTest, ATouchsEndRemovesEveryEntryOfItsProvider) {
    VelvaneGame& game = Load({});
    struct Listener : IPositionDepedent {
        void ProviderAdded(IVectorPositionProvider* provider) override { added.push_back(provider); }
        void ProviderRemove(IVectorPositionProvider* provider) override { removed.push_back(provider); }
        std::vector<IVectorPositionProvider*> added;
        std::vector<IVectorPositionProvider*> removed;
    } listener;
    game.PositionListeners().push_back(&listener);
    Touch touch = TouchAt({10, 10});
    ASSERT_TRUE(game.TouchBegin(touch));
    IVectorPositionProvider* provider = game.GetTouchProvider(touch);
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(listener.added, (std::vector<IVectorPositionProvider*>{provider}));
    EXPECT_EQ(game.TotalWeight(), 5.0f);
    game.AddPositionProvider({provider, 5});
    EXPECT_EQ(game.TotalWeight(), 10.0f);
    EXPECT_EQ(listener.added, (std::vector<IVectorPositionProvider*>{provider, provider}));
    game.TouchEnd(touch);
    EXPECT_TRUE(game.PositionProviders().empty());
    EXPECT_EQ(game.TotalWeight(), 0.0f);
    EXPECT_EQ(listener.removed, (std::vector<IVectorPositionProvider*>{provider}));
    std::erase(game.PositionListeners(), &listener);
}

// A watched position that stays where it is.
struct Still : IVectorPositionProvider {
    Vector2 PositionVec() const override { return {}; }
};

// A provider is drawn with a chance in proportion to its weight: the shared generator's next number
// in [0, 1) times the total weight, and the first provider whose running sum of weights reaches it.
TEST_F(TouchRoutingTest, ARandomPositionProviderIsDrawnByWeightInTheOrderAdded) {
    EXPECT_EQ(Load({}).GetRandomPositionProvider(), nullptr);
    // The draw every row makes: the first number of seed 0.
    ASSERT_NEAR(Pelmora2D::Random(0).NextDouble(), 0.72624, 1e-5);
    struct Case {
        std::vector<float> weights;
        std::size_t drawn;
    };
    const Case cases[] = {
        {{5}, 0},           // a lone provider
        {{1, 1, 1, 1}, 2},  // 2.905 of 4
        {{3, 1}, 0},        // 2.905 of 4
        {{2, 1, 1}, 1},     // 2.905 of 4
        {{1, 5, 2, 2}, 2},  // 7.262 of 10
        {{0, 0}, 0},        // a draw of 0 takes the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.weights));
        VelvaneGame& game = Load({});
        std::vector<Still> providers(c.weights.size());
        for (std::size_t i = 0; i < providers.size(); ++i) {
            game.AddPositionProvider({&providers[i], c.weights[i]});
        }
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(0));
        EXPECT_EQ(game.GetRandomPositionProvider(), &providers[c.drawn]);
    }
}

// A finger put down in empty space stays free until a clickable that takes free touches is under
// it: one arrives and the frame's re-offer hands the finger over, or the finger moves onto one and
// the move that handed it over reaches the new owner as well.
TEST_F(TouchRoutingTest, AFingerRestingInEmptySpaceIsTakenWhenAClickableArrivesOrItMovesOntoOne) {
    for (const bool moves : {false, true}) {
        SCOPED_TRACE(moves ? "the finger moves onto it" : "the clickable arrives");
        log.clear();
        VelvaneGame& game = Load({});
        harness.TouchDown(1, {10, 10});
        harness.Step();
        ASSERT_EQ(game.FreeTouches().size(), 1u);
        EXPECT_EQ(game.PositionProviders().size(), 1u);
        EXPECT_EQ(game.TotalWeight(), 5.0f);

        auto refusing = AddClickable("refusing", {10.5f, 10});
        refusing->acceptFree = false;
        harness.Step();
        EXPECT_TRUE(log.empty());
        std::shared_ptr<Clickable> arriving;
        if (moves) {
            // Far outside the 3 x 3 m box round the finger.
            arriving = AddClickable("arriving", {4, 4});
            harness.Step();
            EXPECT_TRUE(log.empty());
            harness.TouchMove(1, {4.2f, 4});
            harness.Step();
            EXPECT_EQ(log, (std::vector<std::string>{"arriving began", "arriving move"}));
            EXPECT_TRUE(game.FreeTouches().empty());
        } else {
            arriving = AddClickable("arriving", {9.5f, 10});
            harness.Step();
            EXPECT_EQ(log, (std::vector<std::string>{"arriving began"}));
            EXPECT_TRUE(game.FreeTouches().empty());
            harness.TouchMove(1, {9.8f, 10});
            harness.Step();
        }

        harness.TouchUp(1);
        harness.Step();
        EXPECT_EQ(log, (std::vector<std::string>{"arriving began", "arriving move", "arriving end"}));
        EXPECT_TRUE(game.PositionProviders().empty());
        EXPECT_EQ(game.TotalWeight(), 0.0f);
    }
}

// Paused, or with touches turned off (as the hero does at the very end): a new touch goes to the
// other listeners, unoffered, unwatched and not kept as free; one already owned still moves and ends.
TEST_F(TouchRoutingTest, WhilePausedOrWithTouchesOffNewTouchesAreRefusedAndOwnedOnesStillMoveAndEnd) {
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "touches off");
        log.clear();
        VelvaneGame& game = Load({});
        auto owner = AddClickable("owner", {4, 4});
        Touch held = TouchAt({4, 4});
        ASSERT_TRUE(game.TouchBegin(held));
        if (paused) {
            game.SetPaused(true);
        } else {
            game.SetTouchesEnabled(false);
        }
        Touch late = TouchAt({4, 4});
        EXPECT_FALSE(game.TouchBegin(late));
        EXPECT_EQ(game.GetTouchProvider(late), nullptr);
        EXPECT_EQ(game.PositionProviders().size(), 1u);
        EXPECT_TRUE(game.FreeTouches().empty());
        EXPECT_TRUE(game.TouchMove(held));
        game.TouchEnd(held);
        EXPECT_EQ(log, (std::vector<std::string>{"owner began", "owner move", "owner end"}));
    }
}

TEST_F(TouchRoutingTest, FreeTouchReturnsTheTouchUntoldButNotFromItsOwnEndAndReleaseTouchEndsIt) {
    VelvaneGame& game = Load({});
    auto owner = AddClickable("owner", {4, 4});
    Touch touch = TouchAt({4, 4});
    ASSERT_TRUE(game.TouchBegin(touch));
    game.FreeTouch(touch);
    game.FreeTouch(touch);
    EXPECT_EQ(game.TouchOwner(touch), nullptr);
    EXPECT_EQ(game.FreeTouches(), (std::vector<Touch*>{&touch}));
    EXPECT_EQ(log, (std::vector<std::string>{"owner began"}));
    // Released while free: no longer free, and nobody to tell.
    game.ReleaseTouch(touch);
    EXPECT_TRUE(game.FreeTouches().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"owner began"}));

    // An owner that gives the touch back from its own end leaves no ghost finger behind.
    game.TouchEnd(touch);
    Touch ending = TouchAt({4, 4});
    ASSERT_TRUE(game.TouchBegin(ending));
    owner->onEnd = [&game](Touch& t) { game.FreeTouch(t); };
    game.TouchEnd(ending);
    EXPECT_TRUE(game.FreeTouches().empty());
    owner->onEnd = nullptr;

    log.clear();
    Touch other = TouchAt({4, 4});
    ASSERT_TRUE(game.TouchBegin(other));
    game.ReleaseTouch(other);
    EXPECT_EQ(game.TouchOwner(other), nullptr);
    EXPECT_TRUE(game.FreeTouches().empty() || game.FreeTouches().back() != &other);
    EXPECT_EQ(log, (std::vector<std::string>{"owner began", "owner end"}));
    game.TouchEnd(other);
}

}  // namespace
}  // namespace Velvane::Gameplay
