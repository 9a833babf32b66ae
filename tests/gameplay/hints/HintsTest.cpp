/*
 * Checks the tutorial hints against the objects they explain. Each hint kind is loaded either into
 * a sample level, next to the first item of its subject's clip type, or into a bare level with a
 * floor and a hero. It is then driven by raising its subject's events or by waiting on its clock,
 * while its clip's visibility and opacity are read frame by frame. The Kind table ties each hint
 * class to its level, its subject, how it shows and goes, its fade-out pace and the event whose
 * listener count must stay flat over soft restarts. Further tests cover the plain clock, restarts
 * during a fade, text layout from the numbered text bags, refusal without texts, single-kind edge
 * cases and the sample levels that hold hints.
 */
#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/level/LevelXmlReader.h"
#include "controls/VelvaneLabel.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/Node.h"
#include "gameplay/hints/AmieHint.h"
#include "gameplay/hints/BridgeHideHint.h"
#include "gameplay/hints/BridgeHint.h"
#include "gameplay/hints/FadeHint.h"
#include "gameplay/hints/LightsHint.h"
#include "gameplay/hints/MoveCharHint.h"
#include "gameplay/hints/MoveHint.h"
#include "gameplay/hints/MultitouchHint.h"
#include "gameplay/hints/Portal2Hint.h"
#include "gameplay/hints/PortalHint.h"
#include "gameplay/hints/RelsHint.h"
#include "gameplay/hints/RotatableSpringHint.h"
#include "gameplay/hints/SlingshotHint.h"
#include "gameplay/hints/SnotLinkHint.h"
#include "gameplay/hints/SnotReleaseHint.h"
#include "gameplay/hints/SpringBridgeHint.h"
#include "gameplay/hints/SuckerHintBase.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/objects/DragableBodyClip.h"
#include "gameplay/objects/EnergyBodyClip.h"
#include "gameplay/objects/TeleportBodyClip.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/objects/balloon/BaloonTail.h"
#include "gameplay/objects/springs/RotatableSpringBodyClip.h"
#include "gameplay/objects/suckers/SpringSuckerBodyClip.h"
#include "gameplay/objects/suckers/SuckerBodyClip.h"
#include "gameplay/objects/tentacles/SnotBodyClip.h"
#include "gameplay/objects/tentacles/SnotPoint.h"
#include "gameplay/objects/tentacles/StrongSnotBodyClip.h"
#include "gameplay/objects/tentacles/TrampolineBodyClip.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/gameplay/objects/balloon/BalloonTesting.h"
#include "tests/gameplay/objects/tentacles/TentacleFixture.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Events::EventSender;
using Testing::HeroFixture;
using Testing::SampleLevel;

// The tests count 60 steps to a second: 2 s is 120 steps, and Fps / 6 is the 10 steps of a sixth
// of a second.
constexpr int Fps = 60;

// With textSize width 200 and textPosition x 10, the label test expects x 110 for "right", -90 for
// "left" and 10 for "center" and "up", which is 10 plus or minus half the width. It also expects
// this bag's fontSize 25 to give a label font size of 12.
std::shared_ptr<Hashtable> TextBag(const std::string& align = "center") {
    return std::make_shared<Hashtable>(Hashtable{{"text", "HINT_LIGHTS"},
                                                 {"textSize", Vector2(200, 50)},
                                                 {"textPosition", Vector2(10, 20)},
                                                 {"fontSize", "25"},
                                                 {"textAlign", align}});
}

// A hint item of the class at the point (metres).
std::shared_ptr<Hashtable> HintItem(const std::string& clipType, Vector2 at) {
    // Every hint here gets the id "hint" so that ClipById finds it. Each level these tests build
    // holds at most one such item.
    auto config = std::make_shared<Hashtable>(Hashtable{{"type", "hint"},
                                                        {"clipType", clipType},
                                                        {"viewType", "McLightsHintView"},
                                                        {"scale", Vector2(1, 1)},
                                                        {"id", "hint"}});
    // The unnumbered textData bag. AHintWithoutTextsIsRefused removes it and expects the load to
    // throw.
    config->Set("textData", TextBag());
    // The position is in metres, as LoadHero's other items are.
    auto item = std::make_shared<Hashtable>();
    item->Set("config", config);
    item->Set("position", at);
    return item;
}

// A grabbable tentacle from start to end (metres).
std::shared_ptr<Hashtable> TentacleItem(Vector2 start, Vector2 end) {
    // Every tentacle made here has the id "snot". The release-hint case holds two of them and
    // tells them apart by pointer, not by id.
    return Testing::RopeClipItem("snot", "SnotBodyClip", start, end);
}

// The first level object of the class T.
template <class T>
T* First(LevelBuilderBase& builder) {
    // The walk follows builder.Clips() order and returns the first match, or null. Raise, Watch
    // and the cases dereference the result directly, so a kind's level must hold an object of the
    // class.
    for (const auto& clip : builder.Clips()) {
        if (auto* found = dynamic_cast<T*>(clip.get())) {
            return found;
        }
    }
    return nullptr;
}

// What a hint kind is bound to and how the test plays it.
struct Kind {
    // Compared by KindOf against a std::string, and shown in SCOPED_TRACE.
    const char* Class;
    int Level;                 // sample level holding the subject; 0: a floor and a hero only
    const char* SubjectClass;  // config clipType of the subject item, null for none
    bool Timed;                // appears 2 s after the play starts
    // Makes the hint appear (when not timed); null for timed ones.
    std::function<void(LevelBuilderBase&)> ShowBy;
    // Makes it go away; null: it goes by itself.
    std::function<void(LevelBuilderBase&)> HideBy;
    bool SetsHidden;  // the going away sends it away for good
    // EachKindShowsAndHidesOnItsSubjectOverRestarts checks this through the opacity lost in 10
    // steps. With 0.5 s, about a third is lost: (1/3) * 6 * 0.5 = 1.
    float FadeOut;    // seconds the going away takes from full opacity
    // The subject's event whose listener count must not grow over restarts.
    std::function<EventSender<>*(LevelBuilderBase&)> Watched;
    // Only kinds with this set are loaded by AKindWithoutItsSubjectStaysAway into a level without
    // their subject, and they must never become visible there.
    bool StaysAwayWithoutSubject;
    // Puts the level back where the kind needs it after a soft restart; null for nothing.
    std::function<void(LevelBuilderBase&)> AfterRestart = nullptr;
};

// Binds the getter now and looks the object up only when called, because the table is built before
// any level exists. Each call sends the event once, on the first object of the class.
template <class T>
std::function<void(LevelBuilderBase&)> Raise(EventSender<>& (T::*event)()) {
    return [event](LevelBuilderBase& builder) { (First<T>(builder)->*event)().SendEvent(); };
}
// Raises the event of every object of the class T (the hint listens to the one it found).
template <class T>
std::function<void(LevelBuilderBase&)> RaiseAll(EventSender<>& (T::*event)()) {
    // All matches are gathered before any event is sent, so the handlers run while the loop walks
    // its own vector rather than builder.Clips().
    return [event](LevelBuilderBase& builder) {
        std::vector<T*> all;
        for (const auto& clip : builder.Clips()) {
            if (auto* found = dynamic_cast<T*>(clip.get())) {
                all.push_back(found);
            }
        }
        for (T* object : all) {
            (object->*event)().SendEvent();
        }
    };
}
// Returns the sender itself so that the restart test can read its ListenerCount after each round.
template <class T>
std::function<EventSender<>*(LevelBuilderBase&)> Watch(EventSender<>& (T::*event)()) {
    return [event](LevelBuilderBase& builder) { return &(First<T>(builder)->*event)(); };
}

// Entries are positional: Class, Level, SubjectClass, Timed, ShowBy, HideBy, SetsHidden, FadeOut,
// Watched, StaysAwayWithoutSubject, and AfterRestart for MoveCharHint only. ShowBy is set exactly
// where Timed is false.
std::vector<Kind> Kinds() {
    // The multitouch hint needs two links before it shows. The edge case checks that a single link
    // leaves it away.
    auto twoLinks = [](LevelBuilderBase& builder) {
        First<StrongSnotBodyClip>(builder)->LinkEvent().SendEvent();
        First<StrongSnotBodyClip>(builder)->LinkEvent().SendEvent();
    };
    // Undoes both links. The edge case shows that one release already makes the hint go.
    auto releaseAndUnlink = [](LevelBuilderBase& builder) {
        First<StrongSnotBodyClip>(builder)->ReleaseEvent().SendEvent();
        First<StrongSnotBodyClip>(builder)->ReleaseEvent().SendEvent();
    };
    // Turns the spring to 0.8 rad, just past the 0.7853982 rad limit that TheSpringAngleTest
    // checks on TurnFromUpright.
    auto turnSpring = [](LevelBuilderBase& builder) {
        BodyHandle body = First<RotatableSpringBodyClip>(builder)->Body();
        body.SetTransform(body.Position(), 0.8f);
    };
    // The hero's body so far sideways from where the hint recorded it.
    auto placeHero = [](float pixels) {
        // Moves only X, to the recorded position plus the pixel offset converted to metres. It
        // keeps Y and the angle and stops the body. HideBy uses 61.5 px, past the 60 px the edge
        // cases show the hint tolerates. AfterRestart uses 0 to put the hero back on the recorded
        // spot before the next round.
        return [pixels](LevelBuilderBase& builder) {
            auto& game = dynamic_cast<VelvaneGame&>(builder.Game());
            auto* hint = dynamic_cast<MoveCharHint*>(builder.ClipById("hint"));
            BodyHandle body = game.Hero()->Body();
            const Vector2 at = Box2DConfig::ToMetres(hint->RecordedPosition() + Vector2(pixels, 0));
            body.SetTransform({at.X, body.Position().Y}, body.Angle());
            body.SetLinearVelocity({0, 0});
        };
    };
    // FadeHint and Portal2Hint have no HideBy and must reach Hidden by themselves within 6 s.
    // PortalHint, SnotReleaseHint, MultitouchHint and RotatableSpringHint go away on their HideBy
    // without being sent away for good.
    return {
        {"FadeHint", 0, nullptr, true, nullptr, nullptr, true, 1, nullptr, false},
        {"MoveCharHint", 0, nullptr, true, nullptr, placeHero(61.5f), true, 1, nullptr, false, placeHero(0)},
        {"LightsHint", 120, "EnergyBodyClip", true, nullptr, RaiseAll(&EnergyBodyClip::CollectEvent), true,
         0.5f, Watch(&EnergyBodyClip::CollectEvent), true},
        {"RelsHint", 99, "DragableBodyClip", true, nullptr, Raise(&DragableBodyClip::DragStartEvent), true,
         0.5f, Watch(&DragableBodyClip::DragStartEvent), true},
        {"PortalHint", 98, "TeleportBodyClip", true, nullptr, Raise(&TeleportBodyClip::UseEvent), false, 0.5f,
         Watch(&TeleportBodyClip::UseEvent), true},
        {"Portal2Hint", 98, "TeleportBodyClip", false, Raise(&TeleportBodyClip::UseEvent), nullptr, true, 1,
         Watch(&TeleportBodyClip::UseEvent), true},
        {"BridgeHint", 16, "SuckerBodyClip", true, nullptr, Raise(&SuckerBodyClip::BarBuiltEvent), true, 1,
         Watch(&SuckerBodyClip::BarBuiltEvent), true},
        {"BridgeHideHint", 16, "SuckerBodyClip", false, Raise(&SuckerBodyClip::BarBuiltEvent),
         Raise(&SuckerBodyClip::BarRemovedEvent), true, 1, Watch(&SuckerBodyClip::BarBuiltEvent), true},
        {"SpringBridgeHint", 90, "SpringSuckerBodyClip", true, nullptr,
         Raise(&SpringSuckerBodyClip::BounceEvent), true, 1, Watch(&SpringSuckerBodyClip::BounceEvent), true},
        {"SnotLinkHint", 1, "SnotBodyClip", true, nullptr, Raise(&SnotBodyClip::LinkEvent), true, 0.5f,
         Watch(&SnotBodyClip::LinkEvent), true},
        {"SnotReleaseHint", 1, "SnotBodyClip", false, Raise(&SnotBodyClip::LinkEvent),
         Raise(&SnotBodyClip::ReleaseEvent), false, 0.5f, Watch(&SnotBodyClip::LinkEvent), true},
        {"MultitouchHint", 3, "StrongSnotBodyClip", false, twoLinks, releaseAndUnlink, false, 0.5f,
         Watch(&StrongSnotBodyClip::LinkEvent), true},
        {"SlingshotHint", 19, "TrampolineBodyClip", false, Raise(&TrampolineBodyClip::HeroContactEvent),
         Raise(&TrampolineBodyClip::DragStartEvent), true, 1, Watch(&TrampolineBodyClip::DragStartEvent),
         false},
        {"AmieHint", 97, "BaloonBodyClip", true, nullptr, Raise(&BaloonBodyClip::HeroLinkEvent), true, 0.5f,
         Watch(&BaloonBodyClip::HeroLinkEvent), false},
        {"RotatableSpringHint", 13, "RotatableSpringBodyClip", true, nullptr, turnSpring, false, 0.5f,
         nullptr, false},
        {"MoveHint", 26, "SnotBodyClip", true, nullptr,
         [](LevelBuilderBase& builder) {
             // Level 26 must offer the move hint an occupied point. The guard turns a missing one
             // into a test failure instead of a null dereference.
             auto* hint = dynamic_cast<MoveHint*>(builder.ClipById("hint"));
             if (hint->Subject() == nullptr) {
                 ADD_FAILURE() << "no occupied point found";
                 return;
             }
             // Freeing the hint's own point is what sends it away.
             hint->Subject()->FreedEvent().SendEvent();
         },
         true, 0.5f, nullptr, false},
    };
}

class HintsTest : public HeroFixture {
protected:
    // The sample level with the hint item added at its subject (whose config bag adjustSubject, when
    // given, changes first), or a floor and a resting hero with the hint above.
    FadeHint& LoadKind(const Kind& kind, const std::function<void(Hashtable&)>& adjustSubject = nullptr) {
        // Level 0 kinds get a hero resting at x 10 and the hint 2 m to its right, 5 m above the
        // floor top.
        if (kind.Level == 0) {
            LoadHero(OnFloor(10), {HintItem(kind.Class, {12, 6})});
        } else {
            // The sample level is read into item bags, rather than loaded directly, so that the
            // hint can be inserted before the level is built.
            const std::string file = SampleLevel(kind.Level);
            std::ifstream stream(file, std::ios::binary);
            std::shared_ptr<Content::Level> level =
                Content::LevelXmlReader::Read(stream, std::filesystem::path(file).filename().string());
            std::shared_ptr<Hashtable> subject;
            std::shared_ptr<List> children;
            // Only the first matching item is kept, and its layer's children list is remembered so
            // that the hint joins the same layer. Items without a config bag are passed over.
            // SubjectClass is non-null for every kind with a sample level.
            for (const Content::Value& layer : *level->Items) {
                for (const Content::Value& child : *layer.AsHashtable()->Get("children").AsList()) {
                    auto item = child.AsHashtable();
                    auto config = item->Get("config").AsHashtable();
                    if (subject == nullptr && config &&
                        config->Get("clipType").ToString() == kind.SubjectClass) {
                        subject = item;
                        children = layer.AsHashtable()->Get("children").AsList();
                    }
                }
            }
            // The runtime_error names the missing clip type, such as "no SuckerBodyClip".
            if (subject == nullptr) {
                throw std::runtime_error(std::string("no ") + kind.SubjectClass);
            }
            // Runs before the hint is added and the level is built, so the subject is made from
            // the changed bag. The springy-sucker case removes "auto" this way.
            if (adjustSubject) {
                adjustSubject(*subject->Get("config").AsHashtable());
            }
            // The hint sits 0.5 m higher than its subject. A subject at (8, 3) puts the hint at
            // (8, 3.5).
            const Vector2 at = ItemValues::GetVector(*subject, "position") + Vector2(0, 0.5f);
            children->Add(HintItem(kind.Class, at));
            // Chapter 0, with the sample level's number as the level number.
            harness.LoadLevel(*level, 0, kind.Level);
            // The hero stays where it is, so that the level neither fails nor ends meanwhile.
            if (Game().Hero() != nullptr) {
                // Only the sample-level path fixes the hero. On level 0 the hero rests on the
                // floor.
                Game().Hero()->Body().SetType(b2_staticBody);
            }
        }
        // Every kind in the table is used through FadeHint, so a hint class not derived from it
        // throws here.
        auto* hint = dynamic_cast<FadeHint*>(Builder().ClipById("hint"));
        if (hint == nullptr) {
            throw std::runtime_error("no hint");
        }
        return *hint;
    }

    // Opacity above 0.99 rather than 1 counts a fade-in that ends a hair short as shown.
    bool Shown(const FadeHint& hint) const {
        return hint.Clip()->Visible() && hint.Clip()->OpacityFloat() > 0.99f;
    }
    // Opacity is not read: a clip with any opacity counts as gone once it is invisible.
    bool Gone(const FadeHint& hint) const { return !hint.Clip()->Visible(); }
};

// Every kind appears and goes away on its subject's events (or its clock), the same way after
// several soft restarts, and never holds a handler twice on an event.
TEST_F(HintsTest, EachKindShowsAndHidesOnItsSubjectOverRestarts) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.Class);
        // Each kind loads a fresh level.
        FadeHint& hint = LoadKind(kind);
        EXPECT_TRUE(Gone(hint));
        // Round 0 only records the count. Rounds 1 and 2 must match it, so a restart that adds a
        // handler fails.
        std::size_t listeners = 0;
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            // The hint clock only starts once the play screen takes touches, so each round waits
            // for that first.
            ASSERT_TRUE(StepUntil([&] { return Game().TouchesEnabled(); }, 600));
            if (kind.Timed) {
                // Not before 2 s, then in after the fade-in.
                harness.Step(2 * Fps - 10);
                EXPECT_TRUE(Gone(hint));
                EXPECT_TRUE(StepUntil([&] { return Shown(hint); }, Fps * 3));
            } else {
                // Three seconds without the event must leave an event hint away.
                harness.Step(3 * Fps);
                EXPECT_TRUE(Gone(hint)) << "an event hint waits for its event";
                kind.ShowBy(Builder());
                EXPECT_TRUE(StepUntil([&] { return Shown(hint); }, Fps * 5));
            }
            if (kind.HideBy) {
                // One step after HideBy, Hidden equals SetsHidden. For PortalHint it stays false
                // even while the hint fades.
                kind.HideBy(Builder());
                harness.Step();
                EXPECT_EQ(hint.Hidden(), kind.SetsHidden);
            } else {
                EXPECT_TRUE(StepUntil([&] { return hint.Hidden(); }, Fps * 6));
            }
            // The fade-out runs evenly: from full opacity it would take FadeOut seconds. (Measured
            // over a sixth of a second: some levels restart themselves later on.)
            const float before = hint.Clip()->OpacityFloat();
            harness.Step(Fps / 6);
            EXPECT_NEAR((before - hint.Clip()->OpacityFloat()) * 6 * kind.FadeOut, 1, 0.05f)
                << "the fade-out's pace";
            // Whatever the pace, the clip must be invisible within 2 s.
            EXPECT_TRUE(StepUntil([&] { return Gone(hint); }, Fps * 2));
            if (kind.Watched) {
                const std::size_t now = kind.Watched(Builder())->ListenerCount();
                if (round > 0) {
                    EXPECT_EQ(now, listeners);
                }
                listeners = now;
            }
            // AfterRestart runs at once after SoftRestart, before the next round steps.
            Game().SoftRestart();
            if (kind.AfterRestart) {
                kind.AfterRestart(Builder());
            }
            // Right after a soft restart a timed hint must be armed again. An event hint may be
            // either.
            EXPECT_TRUE(hint.Armed() || !kind.Timed);
            // A soft restart clears Hidden, so a hint sent away for good comes back in the next
            // round.
            EXPECT_FALSE(hint.Hidden());
        }
    }
}

// The kinds that explain an object keep away when there is none near them.
TEST_F(HintsTest, AKindWithoutItsSubjectStaysAway) {
    for (const Kind& kind : Kinds()) {
        // Kinds whose subject carries the hint are skipped, and SlingshotHint, AmieHint,
        // RotatableSpringHint and MoveHint are left out by their table flag.
        if (!kind.StaysAwayWithoutSubject) {
            continue;
        }
        SCOPED_TRACE(kind.Class);
        // The level holds only the floor, the hero at x 10 and the hint at (25, 10), so no subject
        // of any kind exists.
        LoadHero(OnFloor(10), {HintItem(kind.Class, {25, 10})});
        auto& hint = dynamic_cast<FadeHint&>(*Builder().ClipById("hint"));
        for (int round = 0; round < 2; ++round) {
            // Twelve seconds per round, with a soft restart between the two, checked on every
            // step.
            for (int frame = 0; frame < 12 * Fps; ++frame) {
                harness.Step();
                ASSERT_TRUE(Gone(hint)) << frame;
            }
            Game().SoftRestart();
        }
    }
}

// A plain hint: in from 2 s to 4 s after the play starts, shown until 7 s, out by 8 s.
TEST_F(HintsTest, APlainHintFollowsItsClock) {
    LoadHero(OnFloor(10), {HintItem("FadeHint", {12, 6})});
    auto& hint = dynamic_cast<FadeHint&>(*Builder().ClipById("hint"));
    ASSERT_TRUE(StepUntil([&] { return Game().TouchesEnabled(); }, 600));
    // Armed is already false after the first step that takes touches; the 2 s then run from there.
    harness.Step(1);
    EXPECT_FALSE(hint.Armed());
    // By 122 steps, just past 2 s, the clip is visible.
    harness.Step(2 * Fps + 1);
    EXPECT_TRUE(hint.Clip()->Visible());
    harness.Step(Fps);
    // At 182 steps it is halfway into its 2 s fade-in.
    EXPECT_NEAR(hint.Clip()->OpacityFloat(), 0.5f, 0.05f);
    harness.Step(Fps + 2);
    // At 244 steps, just past 4 s, it is fully in.
    EXPECT_FLOAT_EQ(hint.Clip()->OpacityFloat(), 1.0f);
    harness.Step(3 * Fps - 10);
    // At 414 steps, about 6.9 s, it is still fully shown.
    EXPECT_FLOAT_EQ(hint.Clip()->OpacityFloat(), 1.0f);
    harness.Step(Fps + 20);
    // At 494 steps, about 8.2 s, it is gone and sent away for good.
    EXPECT_FALSE(hint.Clip()->Visible());
    EXPECT_TRUE(hint.Hidden());
}

// A soft restart while the hint fades in cancels its hide and shows it again 2 s later.
TEST_F(HintsTest, ARestartDuringTheFadeInStartsTheClockAgain) {
    LoadHero(OnFloor(10), {HintItem("FadeHint", {12, 6})});
    auto& hint = dynamic_cast<FadeHint&>(*Builder().ClipById("hint"));
    ASSERT_TRUE(StepUntil([&] { return Game().TouchesEnabled(); }, 600));
    // Three seconds after touches the hint is about halfway through its fade-in.
    harness.Step(3 * Fps);
    ASSERT_TRUE(hint.Clip()->Visible());
    Game().SoftRestart();
    // The restart drops the pending hide, so no scheduled action is left.
    EXPECT_TRUE(hint.ScheduledActions().empty());
    // Out in 0.2 s from where it was.
    int frames = 0;
    // Counts the steps until the clip turns invisible, capped at one second.
    while (hint.Clip()->Visible() && frames < Fps) {
        harness.Step();
        ++frames;
    }
    // About 12 steps, within 2, which is 0.2 s.
    EXPECT_NEAR(frames, 0.2f * Fps, 2);
    // Brings the count since the restart to 30 steps; the clip is still away.
    harness.Step(Fps / 2 - frames);
    EXPECT_FALSE(hint.Clip()->Visible());
    // At 155 steps after the restart the clip is back, its 2 s clock having started again.
    harness.Step(2 * Fps + 5);
    EXPECT_TRUE(hint.Clip()->Visible());
}

// Labels: alignment, font size, colour, and the numbered text bags.
TEST_F(HintsTest, TextsAreLaidOutFromTheirBags) {
    struct Case {
        const char* Align;
        float X;
        float AnchorX;
    };
    // X is 10 shifted by half the width of 200 the way the text aligns. The anchor X follows: 1
    // for "right", 0 for "left", 0.5 for "center" and "up".
    for (const Case& c :
         {Case{"right", 110, 1}, Case{"left", -90, 0}, Case{"center", 10, 0.5f}, Case{"up", 10, 0.5f}}) {
        SCOPED_TRACE(c.Align);
        auto item = HintItem("FadeHint", {12, 6});
        auto config = item->Get("config").AsHashtable();
        config->Set("textData", TextBag(c.Align));
        auto coloured = TextBag(c.Align);
        // 16711680 is 0xFF0000 in decimal. The checks read it back as R 255, G 0, B 0 with A 255.
        coloured->Set("color", "16711680");
        config->Set("textData0", coloured);
        // A string where a bag belongs gives no label and no error.
        config->Set("textData1", "not a bag");
        config->Set("textData2", TextBag());
        config->Set("textData4", TextBag());
        LoadHero(OnFloor(10), {item});
        auto& hint = dynamic_cast<FadeHint&>(*Builder().ClipById("hint"));
        // Three labels are expected from the five entries: the plain bag, the red one and one
        // further bag. The string gives none.
        ASSERT_EQ(hint.Labels().size(), 3u);
        const auto& label = *hint.Labels()[0];
        EXPECT_FLOAT_EQ(label.Position().X, c.X);
        EXPECT_FLOAT_EQ(label.Position().Y, 20);
        EXPECT_FLOAT_EQ(label.Anchor().X, c.AnchorX);
        EXPECT_FLOAT_EQ(label.Anchor().Y, 0.5f);
        EXPECT_FALSE(label.LineAnchor().has_value());
        // The bag's fontSize 25 is expected to come out as 12.
        EXPECT_FLOAT_EQ(label.FontSize(), 12);
        // Labels hang on the hint's clip, so they fade with it.
        EXPECT_EQ(label.Parent(), hint.Clip().get());
        const Pelmora2D::Graphics::Color red = hint.Labels()[1]->Color();
        EXPECT_EQ(red.R(), 255);
        EXPECT_EQ(red.G(), 0);
        EXPECT_EQ(red.B(), 0);
        EXPECT_EQ(red.A(), 255);
        // Labels[2] came from a bag without a colour, as Labels[0] did, so both keep the label's
        // own colour.
        EXPECT_EQ(hint.Labels()[2]->Color(), label.Color()) << "without a colour the label keeps its own";
    }
}

TEST_F(HintsTest, AHintWithoutTextsIsRefused) {
    auto item = HintItem("FadeHint", {12, 6});
    item->Get("config").AsHashtable()->Remove("textData");
    // Loading a hint with no textData must throw KeyNotFoundException instead of building a hint
    // without text.
    EXPECT_THROW(LoadHero(OnFloor(10), {item}), Pelmora2D::KeyNotFoundException);
}

const Kind& KindOf(const std::vector<Kind>& kinds, const std::string& name) {
    // Dereferences the find result unchecked, so the name must be a Class in the table.
    return *std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.Class == name; });
}

// A portal used before its hint shows: the hint still shows at 2 s and then stays.
TEST_F(HintsTest, APortalUsedEarlyLeavesItsHintShown) {
    const std::vector<Kind> kinds = Kinds();
    FadeHint& hint = LoadKind(KindOf(kinds, "PortalHint"));
    ASSERT_TRUE(StepUntil([&] { return Game().TouchesEnabled(); }, 600));
    // The portal is used at 1 s, before the 2 s show.
    harness.Step(Fps);
    First<TeleportBodyClip>(Builder())->UseEvent().SendEvent();
    // Seven seconds later the hint has still shown and stays. An early use neither cancels the
    // show nor hides it afterwards.
    harness.Step(7 * Fps);
    EXPECT_TRUE(Shown(hint));
    EXPECT_FALSE(hint.Hidden());
}

// The balloon's hint answers the balloon itself, not only its event: the string dragged onto the
// hero sends the hint away for good.
TEST_F(HintsTest, TheBalloonsHintGoesWhenItsStringTakesTheHero) {
    // The hero rests at x 16 with the balloon at (13, 4). The hint is placed directly, not through
    // LoadKind.
    LoadHero(OnFloor(16), {Testing::BalloonItem({13, 4}), HintItem("AmieHint", {12, 6})});
    auto& hint = dynamic_cast<FadeHint&>(*Builder().ClipById("hint"));
    ASSERT_TRUE(StepUntil([&] { return Game().TouchesEnabled(); }, 600));
    ASSERT_TRUE(StepUntil([&] { return Shown(hint); }, Fps * 5));
    auto* balloon = dynamic_cast<BaloonBodyClip*>(Game().Balloon());
    ASSERT_NE(balloon, nullptr);
    // The touch starts on the end of the balloon's string and moves onto the hero's body to link
    // them.
    harness.TouchDown(1, balloon->Tail().End().Position());
    harness.Step();
    harness.TouchMove(1, HeroOf().Body().Position());
    ASSERT_TRUE(StepUntil([&] { return balloon->Linked(); }, 30));
    harness.TouchUp(1);
    // One step after the touch is lifted, the hint is sent away for good. The fade must then end
    // within a second.
    harness.Step();
    EXPECT_TRUE(hint.Hidden());
    EXPECT_TRUE(StepUntil([&] { return Gone(hint); }, Fps));
}

// A bar removed within 2 s of being built leaves the hint away.
TEST_F(HintsTest, ABarRemovedAtOnceLeavesItsHintAway) {
    const std::vector<Kind> kinds = Kinds();
    FadeHint& hint = LoadKind(KindOf(kinds, "BridgeHideHint"));
    ASSERT_TRUE(StepUntil([&] { return Game().TouchesEnabled(); }, 600));
    // Built and removed one second apart, inside the 2 s wait.
    First<SuckerBodyClip>(Builder())->BarBuiltEvent().SendEvent();
    harness.Step(Fps);
    First<SuckerBodyClip>(Builder())->BarRemovedEvent().SendEvent();
    // Four seconds, step by step, during which the hint must stay away.
    for (int frame = 0; frame < 4 * Fps; ++frame) {
        harness.Step();
        ASSERT_TRUE(Gone(hint)) << frame;
    }
    EXPECT_TRUE(hint.Hidden());
}

// Edge cases of single kinds. Each row loads its level, plays its case with the checks along the
// way, and says whether the hint ends shown (opacity 1) and whether it is sent away for good.
TEST_F(HintsTest, EdgeCasesOfTheKinds) {
    const std::vector<Kind> kinds = Kinds();
    // Loads a kind from the table by class name through LoadKind.
    auto load = [this, &kinds](const char* name) -> FadeHint& { return LoadKind(KindOf(kinds, name)); };
    // Moves the hero's body by the offset (level pixels) from where the hint recorded it.
    auto moveHero = [this](Vector2 pixels) {
        // The offset is in level pixels from the hero position the hint recorded. The two steps
        // let the hint react before the checks read it.
        auto& hint = dynamic_cast<MoveCharHint&>(*Builder().ClipById("hint"));
        const Vector2 at = Box2DConfig::ToMetres(hint.RecordedPosition() + pixels);
        HeroOf().Body().SetTransform(at, HeroOf().Body().Angle());
        HeroOf().Body().SetLinearVelocity({0, 0});
        harness.Step(2);
    };
    struct Case {
        const char* what;
        std::function<FadeHint&()> load;
        std::function<void(FadeHint&)> play;
        bool shown;
        bool hidden;
    };
    // After play, each row's last two flags are checked against Shown and Hidden.
    const Case cases[] = {
        {"the balloon's hint fades in over half a second, in black narrowed texts",
         [&]() -> FadeHint& { return load("AmieHint"); },
         [this](FadeHint& hint) {
             ASSERT_TRUE(StepUntil([&] { return hint.Clip()->Visible(); }, 3 * Fps));
             // 15 steps into a 0.5 s fade-in is about halfway.
             harness.Step(Fps / 4);
             EXPECT_NEAR(hint.Clip()->OpacityFloat(), 0.5f, 0.1f);
             // 17 more steps, just past 0.5 s, reach full opacity.
             harness.Step(Fps / 4 + 2);
             EXPECT_FLOAT_EQ(hint.Clip()->OpacityFloat(), 1);
             ASSERT_FALSE(hint.Labels().empty());
             for (const auto& label : hint.Labels()) {
                 EXPECT_EQ(label->Color(), Pelmora2D::Graphics::Color::Black());
                 // Narrowed: each label's Y scale is 1.4 times its X scale.
                 EXPECT_NEAR(label->ScaleX() * 1.4f, label->ScaleY(), 1e-5f);
             }
         },
         true, false},
        {"the hero moved 60 pixels sideways, then straight up, keeps the move hint",
         [&]() -> FadeHint& { return load("MoveCharHint"); },
         [&](FadeHint& hint) {
             ASSERT_TRUE(StepUntil([&] { return Shown(hint); }, 5 * Fps));
             // Exactly 60 px sideways keeps the hint. 200 px straight up keeps it too, so only the
             // sideways distance counts.
             moveHero({60, 0});
             EXPECT_FALSE(hint.Hidden());
             moveHero({0, 200});
             EXPECT_FALSE(hint.Hidden());
         },
         true, false},
        {"the hero moved 61 pixels sideways sends the move hint away",
         [&]() -> FadeHint& { return load("MoveCharHint"); },
         [&](FadeHint& hint) {
             ASSERT_TRUE(StepUntil([&] { return Shown(hint); }, 5 * Fps));
             // 61 px sideways is past the limit, so the hint is sent away and fades out.
             moveHero({61, 0});
             EXPECT_TRUE(hint.Hidden());
             EXPECT_TRUE(StepUntil([&] { return Gone(hint); }, 2 * Fps));
         },
         false, true},
        {"two tentacles on, one let go, one more on: the hint is back",
         [&]() -> FadeHint& { return load("MultitouchHint"); },
         [this](FadeHint& hint) {
             auto& strong = *First<StrongSnotBodyClip>(Builder());
             strong.LinkEvent().SendEvent();
             // Three seconds after a single link, nothing is shown.
             harness.Step(3 * Fps);
             EXPECT_TRUE(Gone(hint)) << "one link shows nothing";
             strong.LinkEvent().SendEvent();
             ASSERT_TRUE(StepUntil([&] { return Shown(hint); }, 3 * Fps));
             // One release out of two links makes the hint go. A further link brings it back.
             strong.ReleaseEvent().SendEvent();
             ASSERT_TRUE(StepUntil([&] { return Gone(hint); }, 2 * Fps));
             strong.LinkEvent().SendEvent();
             EXPECT_TRUE(StepUntil([&] { return Shown(hint); }, 3 * Fps));
         },
         true, false},
        {"the hero on a pulled band shows no slingshot hint; the drag before it hid nothing",
         [&]() -> FadeHint& { return load("SlingshotHint"); },
         [this](FadeHint& hint) {
             auto& band = *First<TrampolineBodyClip>(Builder());
             // The band is pulled 3 m against its normal. The test asserts Dragging before the
             // hero touches it.
             harness.TouchDown(1, band.CenterBody().Position());
             harness.Step();
             harness.TouchMove(1, band.Center() - band.Normal() * 3);
             harness.Step(2);
             ASSERT_TRUE(band.Dragging());
             // A contact while the band is dragged shows nothing, even after 3 s.
             band.HeroContactEvent().SendEvent();
             harness.Step(3 * Fps);
             EXPECT_TRUE(Gone(hint));
             harness.TouchUp(1);
             harness.Step(Fps);
             // The same contact a second after the touch is lifted shows the hint. The drag start
             // earlier did not set Hidden, so the row ends not hidden.
             band.HeroContactEvent().SendEvent();
             EXPECT_TRUE(StepUntil([&] { return Shown(hint); }, 3 * Fps));
         },
         true, false},
        {"any tentacle's link shows the release hint; only the first one's release takes it away",
         [this]() -> FadeHint& {
             // Two tentacles 4 m apart with the release hint between them, hanging from y 10 to 8.
             LoadHero(OnFloor(4), {TentacleItem({10, 10}, {10, 8}), TentacleItem({14, 10}, {14, 8}),
                                   HintItem("SnotReleaseHint", {12, 8})});
             return dynamic_cast<FadeHint&>(*Builder().ClipById("hint"));
         },
         [this](FadeHint& hint) {
             // Two steps let the hint find its subject among the tentacles.
             harness.Step(2);
             auto& release = dynamic_cast<SnotReleaseHint&>(hint);
             ASSERT_NE(release.Subject(), nullptr);
             SnotBodyClip* other = nullptr;
             // Keeps the last tentacle that is not the subject. With two tentacles this is the
             // other one.
             for (SnotBodyClip* tentacle : ClipsOf<SnotBodyClip>()) {
                 other = tentacle != release.Subject() ? tentacle : other;
             }
             ASSERT_NE(other, nullptr);
             other->LinkEvent().SendEvent();
             ASSERT_TRUE(StepUntil([&] { return Shown(hint); }, 3 * Fps));
             // Play time under 2.5 s shows the hint came from the link, not the 2 s clock.
             EXPECT_LT(Game().PlayTime(), 2.5f) << "at once, not after the start's 2 s";
             other->ReleaseEvent().SendEvent();
             harness.Step(Fps);
             // The other tentacle's release leaves the hint shown.
             EXPECT_TRUE(Shown(hint));
             release.Subject()->ReleaseEvent().SendEvent();
             // Only the subject's own release takes it away, within 40 steps. It is not sent away
             // for good, so the row ends neither shown nor hidden.
             EXPECT_TRUE(StepUntil([&] { return Gone(hint); }, Fps * 2 / 3));
         },
         false, false},
        {"shown during its fade-out, a hint fades in from where it was",
         [&]() -> FadeHint& { return load("FadeHint"); },
         [this](FadeHint& hint) {
             ASSERT_TRUE(StepUntil([&] { return Shown(hint); }, 5 * Fps));
             // Hide(1) fades over one second, so 30 steps later the opacity is about 0.5.
             hint.Hide(1);
             harness.Step(Fps / 2);
             const float halfway = hint.Clip()->OpacityFloat();
             EXPECT_NEAR(halfway, 0.5f, 0.05f);
             // Show resumes from the current opacity. After one step it must be just above
             // halfway, by less than 0.02, not jumped to full.
             hint.Show();
             harness.Step();
             EXPECT_GT(hint.Clip()->OpacityFloat(), halfway);
             EXPECT_LT(hint.Clip()->OpacityFloat(), halfway + 0.02f);
             EXPECT_TRUE(StepUntil([&] { return Shown(hint); }, 2 * Fps));
         },
         true, false},
        {"a hint sent away half shown fades out over its opacity's 255ths of a second",
         [&]() -> FadeHint& { return load("FadeHint"); },
         [this](FadeHint& hint) {
             ASSERT_TRUE(StepUntil([&] { return hint.Clip()->Visible(); }, 5 * Fps));
             harness.Step(Fps);
             const float opacity = hint.Clip()->OpacityFloat();
             ASSERT_NEAR(opacity, 0.5f, 0.05f);
             // Hide without a duration fades over as many 255ths of a second as the opacity holds.
             hint.Hide();
             int frames = 0;
             while (!Gone(hint) && frames < 2 * Fps) {
                 harness.Step();
                 ++frames;
             }
             // An opacity of 0.5 gives floor(127.5) = 127, and 127 / 255 * 60 is about 29.9 steps,
             // within 2.
             EXPECT_NEAR(frames, std::floor(255 * opacity) / 255 * Fps, 2);
         },
         false, true},
        {"an armed hint starts its 2 s only once the play screen takes touches",
         [&]() -> FadeHint& { return load("FadeHint"); },
         [this](FadeHint& hint) {
             // With touches off, 3 s pass while the hint stays armed and nothing is scheduled.
             Game().SetTouchesEnabled(false);
             harness.Step(3 * Fps);
             EXPECT_TRUE(Gone(hint));
             EXPECT_TRUE(hint.Armed());
             EXPECT_TRUE(hint.ScheduledActions().empty());
             Game().SetTouchesEnabled(true);
             harness.Step();
             // The first step with touches on ends the armed wait, and the 2 s clock starts from
             // there.
             EXPECT_FALSE(hint.Armed());
             harness.Step(2 * Fps - 10);
             EXPECT_TRUE(Gone(hint));
             EXPECT_TRUE(StepUntil([&] { return Shown(hint); }, 3 * Fps));
         },
         true, false},
        {"a block hint that nobody drags goes by itself 5 s after it began to show",
         [&]() -> FadeHint& { return load("RelsHint"); },
         [this](FadeHint& hint) {
             ASSERT_TRUE(StepUntil([&] { return hint.Clip()->Visible(); }, 5 * Fps));
             // Visible for 6 steps short of 5 s, the rails hint is still fully shown.
             harness.Step(5 * Fps - 6);
             EXPECT_TRUE(Shown(hint));
             EXPECT_FALSE(hint.Hidden());
             // Twelve steps later the 5 s are past and it is sent away, fading out over a second.
             harness.Step(12);
             EXPECT_TRUE(hint.Hidden());
             EXPECT_FALSE(Gone(hint)) << "fading out over a second";
             EXPECT_TRUE(StepUntil([&] { return Gone(hint); }, Fps + 6));
         },
         false, true},
        {"a springy sucker without its preset bar keeps the bar's hint away, after a restart too",
         [&]() -> FadeHint& {
             // Without the "auto" entry the sucker is not auto-created, and the bar's hint must
             // neither arm nor show.
             return LoadKind(KindOf(kinds, "SpringBridgeHint"),
                             [](Hashtable& sucker) { sucker.Remove("auto"); });
         },
         [this](FadeHint& hint) {
             const SpringSuckerBodyClip* sucker = dynamic_cast<SpringBridgeHint&>(hint).Subject();
             ASSERT_NE(sucker, nullptr);
             ASSERT_FALSE(sucker->AutoCreated());
             for (int round = 0; round < 2; ++round) {
                 SCOPED_TRACE(round);
                 EXPECT_FALSE(hint.Armed());
                 for (int frame = 0; frame < 12 * Fps; ++frame) {
                     harness.Step();
                     ASSERT_TRUE(Gone(hint)) << frame;
                 }
                 Game().SoftRestart();
             }
             EXPECT_FALSE(hint.Armed());
         },
         false, false},
        {"the aimed spring's hint lies over the level's objects",
         [&]() -> FadeHint& { return load("RotatableSpringHint"); },
         [this](FadeHint& hint) {
             // The hint's clip lies at layer 12.
             EXPECT_EQ(hint.Clip()->Layer(), 12);
             EXPECT_TRUE(StepUntil([&] { return Shown(hint); }, 5 * Fps));
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row loads its own level before it plays.
        FadeHint& hint = c.load();
        c.play(hint);
        EXPECT_EQ(Shown(hint), c.shown);
        EXPECT_EQ(hint.Hidden(), c.hidden);
    }
}

// The sample levels of the hints: every hint is made and finds its object; the timed ones show.
TEST_F(HintsTest, TheSampleLevelsBindTheirHints) {
    struct Case {
        int Level;
        int Hints;
        bool Timed;  // a hint of the level shows by the clock
    };
    for (const Case& c : {Case{149, 5, true}, Case{147, 3, true}, Case{148, 2, true}, Case{152, 1, false},
                          Case{157, 1, true}}) {
        SCOPED_TRACE(c.Level);
        // The log is cleared per level, so only this load's lines are read.
        trace.clear();
        harness.LoadFile(SampleLevel(c.Level));
        for (const std::string& line : trace) {
            // A line containing "type not found" means a clip type named in the level was not
            // made.
            EXPECT_EQ(line.find("type not found"), std::string::npos) << line;
        }
        std::vector<FadeHint*> hints;
        for (const auto& clip : Builder().Clips()) {
            if (auto* hint = dynamic_cast<FadeHint*>(clip.get())) {
                hints.push_back(hint);
            }
        }
        ASSERT_EQ(static_cast<int>(hints.size()), c.Hints);
        // Two steps let each hint bind its subject before the checks.
        harness.Step(2);
        for (FadeHint* hint : hints) {
            // Hint classes not listed here only have to exist; their subjects are not checked.
            if (auto* portal = dynamic_cast<PortalHint*>(hint)) {
                EXPECT_NE(portal->Subject(), nullptr);
            } else if (auto* sucker = dynamic_cast<SuckerHintBase*>(hint)) {
                EXPECT_NE(sucker->Subject(), nullptr);
            } else if (auto* lights = dynamic_cast<LightsHint*>(hint)) {
                EXPECT_TRUE(lights->Bound());
            } else if (auto* sling = dynamic_cast<SlingshotHint*>(hint)) {
                EXPECT_NE(sling->Subject(), nullptr);
            } else if (auto* link = dynamic_cast<SnotLinkHint*>(hint)) {
                EXPECT_NE(link->Subject(), nullptr);
            } else if (auto* multitouch = dynamic_cast<MultitouchHint*>(hint)) {
                // The multitouch hint binds two subjects in its level.
                EXPECT_EQ(multitouch->Subject().size(), 2u);
            }
        }
        bool anyShown = false;
        // Stops at the first visible hint, or after 10 s. Level 152 is the one whose hint must not
        // show by the clock.
        for (int frame = 0; frame < 600 && !anyShown; ++frame) {
            harness.Step();
            for (FadeHint* hint : hints) {
                anyShown = anyShown || hint->Clip()->Visible();
            }
        }
        EXPECT_EQ(anyShown, c.Timed);
    }
}

TEST_F(HintsTest, TheSpringAngleTest) {
    struct Case {
        float Angle;
        bool Turned;
    };
    // The turn is measured from upright around the full circle. 5.6 rad is about 0.68 rad short of
    // a turn and 6.9 rad about 0.62 rad past one, both under the limit. ±0.8 rad is over it
    // whichever way it turns.
    for (const Case& c : {Case{0.7f, false}, Case{5.6f, false}, Case{0.8f, true}, Case{-0.7f, false},
                          Case{-0.8f, true}, Case{6.9f, false}}) {
        SCOPED_TRACE(c.Angle);
        // The test's limit is 0.7853982 rad; an angle counts as turned only strictly above it.
        EXPECT_EQ(RotatableSpringHint::TurnFromUpright(c.Angle) > 0.7853982f, c.Turned);  // radians
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
