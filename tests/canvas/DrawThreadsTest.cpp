#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

#include "canvas/Bitmap.h"
#include "canvas/Canvas.h"
#include "canvas/DrawThreads.h"
#include "canvas/FrameMemo.h"
#include "canvas/Paint.h"
#include "canvas/Path.h"
#include "canvas/Shader.h"
#include "canvas/Surface.h"
#include "canvas/Vertices.h"
#include "canvas/text/Font.h"
#include "tests/canvas/PixelTesting.h"
#include "tests/canvas/ScriptedFrames.h"
#include "tests/canvas/TestScenes.h"
#include "tests/canvas/text/TestFonts.h"
#include "tests/support/FailingShader.h"

namespace Velvane::Gfx {
namespace {

using Testing::FirstDifference;
using Testing::ForEachCall;
using Testing::PlayOn;
using Testing::Scene;
using Velvane::Testing::FailingShader;

// How frames are cut: the threads, the least rows of a band, and the parts a vertex call is
// prepared in. Every frame is cut, however small, so band boundaries run through every shape of
// these small targets; small parts have the threads prepare the vertices of every frame.
struct Split {
    int threads;
    int minBandRows;
    int planPartSize = DrawThreads::kPlanPartSize;
};

std::unique_ptr<DrawThreads> MakeThreads(const Split& split) {
    auto threads = std::make_unique<DrawThreads>(split.threads);
    threads->SetSplitLimits(split.minBandRows, 0, split.planPartSize);
    return threads;
}

// A surface drawing its frames in full on the calling thread, or over bands.
std::unique_ptr<Surface> MakeDrawingSurface(int width, int height, bool memo, DrawThreads* threads) {
    auto surface = Surface::MakeRaster(width, height);
    if (!memo) {
        surface->GetCanvas()->SetFrameMemo(nullptr);
    }
    surface->GetCanvas()->SetDrawThreads(threads);
    return surface;
}

class DrawThreadsSamePixelsTest : public ::testing::TestWithParam<Split> {};

// The golden scenes (every kind of call, fused sprites, shaders, the ramp under colours, layers,
// path clips, text), also squeezed onto narrow and flat targets under an uneven scale. Each is
// drawn twice, so the frame memo repeats the second frame from its snapshot.
TEST_P(DrawThreadsSamePixelsTest, GoldenScenes) {
    struct Target {
        int width;
        int height;
    };
    const Target targets[] = {{Testing::kSceneWidth, Testing::kSceneHeight}, {5, 150}, {150, 5}, {33, 97}};
    for (const Target& t : targets) {
        for (const Testing::TestScene& scene : Testing::TestScenes()) {
            SCOPED_TRACE(scene.name + " on " + std::to_string(t.width) + "x" + std::to_string(t.height));
            auto draw = [&](Canvas& canvas) {
                canvas.Save();
                canvas.Scale(static_cast<float>(t.width) / Testing::kSceneWidth,
                             static_cast<float>(t.height) / Testing::kSceneHeight);
                scene.draw(canvas);
                canvas.Restore();
            };
            auto expected = MakeDrawingSurface(t.width, t.height, false, nullptr);
            draw(*expected->GetCanvas());
            for (bool memo : {false, true}) {
                SCOPED_TRACE(memo ? "with the frame memo" : "without the frame memo");
                const auto threads = MakeThreads(GetParam());
                auto banded = MakeDrawingSurface(t.width, t.height, memo, threads.get());
                for (int frame = 0; frame < 2; ++frame) {
                    draw(*banded->GetCanvas());
                    EXPECT_EQ(FirstDifference(banded->PeekPixels(), expected->PeekPixels()), "")
                        << "frame " << frame;
                }
                if (t.height >= 2 * GetParam().minBandRows) {
                    EXPECT_GT(threads->GetCounts().bandedFlushes, 0);
                }
            }
        }
    }
}

// The frame memo's scripts: frames that repeat, part and read their pixels in between, drawn over
// bands with and without the memo, against one thread without it.
TEST_P(DrawThreadsSamePixelsTest, ScriptedFrames) {
    const Scene scene;
    for (const Testing::ScriptCase& c : Testing::ScriptCases()) {
        SCOPED_TRACE(c.name);
        const auto plainThreads = MakeThreads(GetParam());
        const auto memoThreads = MakeThreads(GetParam());
        auto expected = MakeDrawingSurface(Testing::kScriptWidth, Testing::kScriptHeight, false, nullptr);
        auto banded =
            MakeDrawingSurface(Testing::kScriptWidth, Testing::kScriptHeight, false, plainThreads.get());
        auto memoized =
            MakeDrawingSurface(Testing::kScriptWidth, Testing::kScriptHeight, true, memoThreads.get());
        int check = 0;
        ForEachCall(c.script, [&](char call, int n) {
            if (call == '!') {
                ++check;
                EXPECT_EQ(FirstDifference(banded->PeekPixels(), expected->PeekPixels()), "")
                    << "check " << check;
                EXPECT_EQ(FirstDifference(memoized->PeekPixels(), expected->PeekPixels()), "")
                    << "check " << check << ", with the memo";
                return;
            }
            for (Surface* surface : {expected.get(), banded.get(), memoized.get()}) {
                scene.Draw(*surface->GetCanvas(), call, n);
            }
        });
        EXPECT_EQ(FirstDifference(banded->PeekPixels(), expected->PeekPixels()), "") << "at the end";
        EXPECT_EQ(FirstDifference(memoized->PeekPixels(), expected->PeekPixels()), "")
            << "at the end, with the memo";
        EXPECT_GT(plainThreads->GetCounts().bandedFlushes, 0);
        if (GetParam().planPartSize == 1) {
            EXPECT_GT(plainThreads->GetCounts().threadedPlans, 0);
        }
        if (c.restores) {
            EXPECT_GT(memoized->GetCanvas()->GetFrameMemo()->GetCounts().restores, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Splits, DrawThreadsSamePixelsTest,
                         ::testing::Values(Split{2, 1}, Split{3, 2, 1}, Split{8, 1, 3}, Split{16, 4, 1}),
                         [](const auto& split) {
                             return std::to_string(split.param.threads) + "Threads" +
                                    std::to_string(split.param.minBandRows) + "Rows" +
                                    std::to_string(split.param.planPartSize) + "Part";
                         });

// The script frames every lifetime test draws, and their pixels on one thread.
constexpr const char* kFrames = "C1 Q0 V0 M1 G3 | C1 Q0 V0 M1 G3 | C1 Q0 V0 M2 G3";

Bitmap DrawnOnOneThread(const Scene& scene, const std::string& script) {
    Bitmap pixels(Testing::kScriptWidth, Testing::kScriptHeight);
    Canvas canvas(pixels.View());
    PlayOn(canvas, scene, script);
    return pixels;
}

// Triangles with a corner not a number or infinite, among ordinary and shaded ones in one set,
// draw over bands what they draw on one thread: the bands pass over none they should draw.
TEST(DrawThreadsTest, TrianglesWithCornersNotFiniteDrawAsOnOneThread) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Point positions[] = {{2, 2},    {60, 10},  {10, 60},  // ordinary
                               {5, nan},  {50, 5},   {30, 55},  // a corner not a number
                               {5, 40},   {60, inf}, {20, 62},  // one reaching down forever
                               {0, -inf}, {63, 30},  {40, 63},  // one reaching up forever
                               {40, 0},   {63, 63},  {0, 50}};  // shaded across every band
    const Color colors[] = {0xff2040c0, 0xff2040c0, 0xff2040c0, 0x80ff0000, 0x8000ff00,
                            0x800000ff, 0xc0102030, 0xc0102030, 0xc0102030, 0x40ffffff,
                            0x40ffffff, 0x40ffffff, 0xffff0000, 0x8000ff00, 0x200000ff};
    const auto vertices =
        Vertices::MakeCopy(VertexMode::Triangles, 15, positions, nullptr, colors, 0, nullptr);
    ASSERT_NE(vertices, nullptr);
    auto draw = [&](Canvas& canvas) {
        canvas.Clear(0xff000000);
        canvas.DrawVertices(*vertices, BlendMode::Modulate, Paint{});
    };
    auto expected = MakeDrawingSurface(64, 64, false, nullptr);
    draw(*expected->GetCanvas());
    for (const int part : {DrawThreads::kPlanPartSize, 1}) {
        SCOPED_TRACE("prepared in parts of " + std::to_string(part));
        const auto threads = MakeThreads({4, 1, part});
        auto banded = MakeDrawingSurface(64, 64, false, threads.get());
        draw(*banded->GetCanvas());
        EXPECT_EQ(FirstDifference(banded->PeekPixels(), expected->PeekPixels()), "");
        EXPECT_GT(threads->GetCounts().bandedFlushes, 0);
        EXPECT_EQ(threads->GetCounts().threadedPlans, part == 1 ? 1 : 0);
    }
}

TEST(DrawThreadsTest, PoolsStartWithinLimitsAndStopWhenIdle) {
    struct Case {
        int asked;
        int count;
    };
    const Case cases[] = {{1, 1}, {2, 2}, {0, 1}, {-3, 1}, {16, 16}, {17, 16}, {100, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        DrawThreads threads(c.asked);
        EXPECT_EQ(threads.Count(), c.count);
    }
    EXPECT_GE(DrawThreads::DefaultCount(), 1);
    EXPECT_LE(DrawThreads::DefaultCount(), 16);
}

#if defined(__linux__)
// A process held to fewer processors than the machine has draws with as many threads.
TEST(DrawThreadsTest, TheDefaultCountFollowsTheProcessorsThisThreadMayRunOn) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &before)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int count = DrawThreads::DefaultCount();
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(DrawThreads::DefaultCount(), std::min(CPU_COUNT(&before), 16));
}
#endif

TEST(DrawThreadsTest, OneThreadHoldsNothingBack) {
    const Scene scene;
    DrawThreads threads(1);
    Bitmap pixels(Testing::kScriptWidth, Testing::kScriptHeight);
    Canvas canvas(pixels.View());
    canvas.SetDrawThreads(&threads);
    PlayOn(canvas, scene, kFrames);
    // Drawn as the calls came: the pixels are up to date without a flush.
    EXPECT_EQ(FirstDifference(pixels.View(), DrawnOnOneThread(scene, kFrames).View()), "");
    EXPECT_EQ(threads.GetCounts().heldCalls, 0);
}

// Text waits with the other calls: its glyphs are rasterised when it is drawn, their masks kept.
TEST(DrawThreadsTest, TextIsHeldWithTheOtherCalls) {
    const auto text = std::find_if(Testing::TestScenes().begin(), Testing::TestScenes().end(),
                                   [](const Testing::TestScene& scene) { return scene.name == "text"; });
    ASSERT_NE(text, Testing::TestScenes().end());
    auto expected = MakeDrawingSurface(Testing::kSceneWidth, Testing::kSceneHeight, false, nullptr);
    text->draw(*expected->GetCanvas());
    const auto threads = MakeThreads({3, 1});
    auto banded = MakeDrawingSurface(Testing::kSceneWidth, Testing::kSceneHeight, false, threads.get());
    text->draw(*banded->GetCanvas());
    EXPECT_EQ(threads->GetCounts().flushes, 0);
    EXPECT_EQ(FirstDifference(banded->PeekPixels(), expected->PeekPixels()), "");
    EXPECT_EQ(threads->GetCounts().bandedFlushes, 1);
}

TEST(DrawThreadsTest, SmallFramesStayOnTheCallingThreadAndLargeOnesAreCut) {
    DrawThreads threads(4);
    auto small = MakeDrawingSurface(40, 24, false, &threads);
    small->GetCanvas()->DrawRect(Rect::MakeWH(40, 24), Paint(0x80FF0000));
    small->Flush();
    EXPECT_EQ(threads.GetCounts().flushes, 1);
    EXPECT_EQ(threads.GetCounts().bandedFlushes, 0);

    auto large = MakeDrawingSurface(512, 512, false, &threads);
    EXPECT_EQ(small->GetCanvas()->GetDrawThreads(), nullptr);  // taken by the next canvas
    large->GetCanvas()->DrawRect(Rect::MakeWH(512, 512), Paint(0x80FF0000));
    large->Flush();
    EXPECT_EQ(threads.GetCounts().bandedFlushes, 1);
    EXPECT_GE(threads.GetCounts().bands, 4);
    EXPECT_EQ(Testing::PixelAt(*large, 511, 511), Testing::Px(128, 0, 0, 128));
}

// The memo's copy back waits for the threads' next flush and reads the memo's snapshot: a memo
// taken from the canvas or destroyed with the copy still waiting has it made first.
TEST(DrawThreadsTest, AMemoGoneBeforeItsCopyBackIsMadeLeavesThePixelsRight) {
    const Scene scene;
    for (const Testing::ScriptCase& c : Testing::ScriptCases()) {
        if (!c.restores) {
            continue;
        }
        SCOPED_TRACE(c.name);
        std::string script = c.script;
        std::erase(script, '!');  // unread throughout, so that the last copy back still waits
        Bitmap expected = DrawnOnOneThread(scene, script);
        for (bool destroyed : {false, true}) {
            SCOPED_TRACE(destroyed ? "memo destroyed" : "memo taken back");
            const auto threads = MakeThreads({3, 1});
            Bitmap pixels(Testing::kScriptWidth, Testing::kScriptHeight);
            Canvas canvas(pixels.View());
            canvas.SetDrawThreads(threads.get());
            {
                FrameMemo memo;
                canvas.SetFrameMemo(&memo);
                PlayOn(canvas, scene, script);
                EXPECT_GT(memo.GetCounts().restores, 0);
                if (!destroyed) {
                    canvas.SetFrameMemo(nullptr);
                }
            }
            canvas.Flush();
            EXPECT_EQ(FirstDifference(pixels.View(), expected.View()), "");
        }
    }
}

// Whatever ends a canvas's use of the threads leaves its pixels up to date, and the threads
// ready for the next canvas.
TEST(DrawThreadsTest, EndingTheUseOfThreadsBringsThePixelsUpToDate) {
    const Scene scene;
    Bitmap expected = DrawnOnOneThread(scene, kFrames);
    enum class End {
        Flush,
        TakenBack,
        HandedOn,
        CanvasDestroyed,
        ThreadsDestroyed,
        ThreadsDestroyedAfterAFrame
    };
    const End ends[] = {End::Flush,           End::TakenBack,        End::HandedOn,
                        End::CanvasDestroyed, End::ThreadsDestroyed, End::ThreadsDestroyedAfterAFrame};
    for (End end : ends) {
        SCOPED_TRACE(static_cast<int>(end));
        auto threads = std::make_unique<DrawThreads>(3);
        threads->SetSplitLimits(1, 0);
        Bitmap pixels(Testing::kScriptWidth, Testing::kScriptHeight);
        auto canvas = std::make_unique<Canvas>(pixels.View());
        canvas->SetDrawThreads(threads.get());
        PlayOn(*canvas, scene, kFrames);
        ASSERT_GT(threads->GetCounts().heldCalls, 0);
        Bitmap other(8, 8);
        Canvas next(other.View());
        switch (end) {
            case End::Flush:
                canvas->Flush();
                break;
            case End::TakenBack:
                canvas->SetDrawThreads(nullptr);
                break;
            case End::HandedOn:
                next.SetDrawThreads(threads.get());
                EXPECT_EQ(canvas->GetDrawThreads(), nullptr);
                break;
            case End::CanvasDestroyed:
                canvas.reset();
                break;
            case End::ThreadsDestroyed:
                threads.reset();
                EXPECT_EQ(canvas->GetDrawThreads(), nullptr);
                break;
            case End::ThreadsDestroyedAfterAFrame:
                // The workers have only just finished their bands.
                canvas->Flush();
                threads.reset();
                EXPECT_EQ(canvas->GetDrawThreads(), nullptr);
                break;
        }
        EXPECT_EQ(FirstDifference(pixels.View(), expected.View()), "");
        if (threads != nullptr) {
            // Still at work: another frame, over bands, on the same pixels.
            Canvas again(pixels.View());
            again.SetDrawThreads(threads.get());
            PlayOn(again, scene, "C2 V3 R4");
            again.Flush();
            EXPECT_EQ(FirstDifference(pixels.View(), DrawnOnOneThread(scene, "C2 V3 R4").View()), "");
            EXPECT_GT(threads->GetCounts().bandedFlushes, 0);
        }
    }
}

TEST(DrawThreadsTest, AnAbandonedSurfaceDrawsNoHeldCall) {
    const Scene scene;
    DrawThreads threads(3);
    threads.SetSplitLimits(1, 0);
    Bitmap pixels(Testing::kScriptWidth, Testing::kScriptHeight);
    auto lost = Surface::MakeRasterDirect(pixels.View());
    lost->GetCanvas()->SetDrawThreads(&threads);
    PlayOn(*lost->GetCanvas(), scene, kFrames);
    lost->Abandon();
    lost.reset();
    EXPECT_EQ(FirstDifference(pixels.View(), Bitmap(Testing::kScriptWidth, Testing::kScriptHeight).View()),
              "");
    EXPECT_EQ(threads.GetCounts().flushes, 0);

    auto remade = Surface::MakeRasterDirect(pixels.View());
    remade->GetCanvas()->SetDrawThreads(&threads);
    PlayOn(*remade->GetCanvas(), scene, kFrames);
    remade->Flush();
    EXPECT_EQ(FirstDifference(pixels.View(), DrawnOnOneThread(scene, kFrames).View()), "");
}

TEST(DrawThreadsTest, AFailureOnABandReachesTheCallerAndTheThreadsCarryOn) {
    const Scene scene;
    DrawThreads threads(4);
    threads.SetSplitLimits(1, 0);
    Bitmap pixels(Testing::kScriptWidth, Testing::kScriptHeight);
    Canvas canvas(pixels.View());
    canvas.SetDrawThreads(&threads);
    Paint failing(kColorWhite);
    failing.SetShader(std::make_shared<FailingShader>(17));
    canvas.DrawPaint(failing);
    EXPECT_THROW(canvas.Flush(), std::runtime_error);
    EXPECT_EQ(threads.GetCounts().bandedFlushes, 1);

    PlayOn(canvas, scene, kFrames);
    canvas.Flush();
    EXPECT_EQ(FirstDifference(pixels.View(), DrawnOnOneThread(scene, kFrames).View()), "");
}

// A frame whose fourth call fails on row 40, followed by an ordinary call and a call that fails on
// row 10; optionally only its first three calls, which draw. Band edges run through all of them.
constexpr int kFailingSize = 64;
const Rect kFirstFailing = Rect::MakeXYWH(30, 30, 20, 20);
const Rect kAfterFailing = Rect::MakeXYWH(2, 2, 12, 12);
const Rect kSecondFailing = Rect::MakeXYWH(40, 4, 20, 16);

void DrawFailingFrame(Canvas& canvas, bool failing = true) {
    static const auto first = std::make_shared<FailingShader>(40, "first");
    static const auto second = std::make_shared<FailingShader>(10, "second");
    Paint firstPaint(kColorWhite);
    firstPaint.SetShader(first);
    Paint secondPaint(kColorWhite);
    secondPaint.SetShader(second);
    canvas.Clear(0xFF203040);
    canvas.DrawPaint(Paint(0x80FF0000));
    canvas.DrawRect(Rect::MakeXYWH(4, 44, 20, 12), Paint(0xFF00FF00));
    if (failing) {
        canvas.DrawRect(kFirstFailing, firstPaint);
        canvas.DrawRect(kAfterFailing, Paint(0xFF0000FF));
        canvas.DrawRect(kSecondFailing, secondPaint);
    }
}

// Draws the frame and brings the pixels up to date; the message of what failed, empty if nothing.
std::string FailureOfFrame(Surface& surface, bool failing = true) {
    try {
        DrawFailingFrame(*surface.GetCanvas(), failing);
        surface.Flush();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// The first pixel where a and b differ outside the rectangles, or an empty text.
std::string FirstDifferenceOutside(const PixmapView& a, const PixmapView& b,
                                   std::initializer_list<Rect> left) {
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const Point centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const bool within = std::any_of(left.begin(), left.end(), [&](const Rect& r) {
                return centre.x > r.left && centre.x < r.right && centre.y > r.top && centre.y < r.bottom;
            });
            if (!within && a.Row(y)[x] != b.Row(y)[x]) {
                return "(" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + Testing::PixelText(a.Row(y)[x]) + " against " +
                       Testing::PixelText(b.Row(y)[x]);
            }
        }
    }
    return "";
}

// On one thread the first failing call throws where it is made, every call before it drawn. Over
// bands the same error comes at the flush, whichever band failed first, and every band has drawn
// the calls before it; what the failing call and those after it drew is not promised.
TEST(DrawThreadsTest, AFailingCallFailsAsOnOneThreadWithEveryCallBeforeItDrawn) {
    auto expected = MakeDrawingSurface(kFailingSize, kFailingSize, false, nullptr);
    ASSERT_EQ(FailureOfFrame(*expected), "first");
    for (const int count : {1, 2, 8}) {
        SCOPED_TRACE(std::to_string(count) + " threads");
        const auto threads = MakeThreads({count, 1});
        auto banded = MakeDrawingSurface(kFailingSize, kFailingSize, false, threads.get());
        EXPECT_EQ(FailureOfFrame(*banded), "first");
        EXPECT_EQ(FirstDifferenceOutside(banded->PeekPixels(), expected->PeekPixels(),
                                         {kFirstFailing, kAfterFailing, kSecondFailing}),
                  "");
        EXPECT_EQ(threads->GetCounts().bandedFlushes, count > 1 ? 1 : 0);
    }
}

// A frame that failed is no opening to repeat: the memo forgets it, and later frames are drawn
// anew (failing again where they fail), never copied from a picture the failure left.
TEST(DrawThreadsTest, AFrameThatFailedIsNotCopiedIntoLaterOnes) {
    auto expected = MakeDrawingSurface(kFailingSize, kFailingSize, false, nullptr);
    ASSERT_EQ(FailureOfFrame(*expected), "first");
    auto drawn = MakeDrawingSurface(kFailingSize, kFailingSize, false, nullptr);
    ASSERT_EQ(FailureOfFrame(*drawn, false), "");
    for (const int count : {1, 2, 8}) {
        SCOPED_TRACE(std::to_string(count) + " threads");
        const auto threads = MakeThreads({count, 1});
        auto memoized = MakeDrawingSurface(kFailingSize, kFailingSize, true, threads.get());
        for (int frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            EXPECT_EQ(FailureOfFrame(*memoized), "first");
            EXPECT_EQ(FirstDifferenceOutside(memoized->PeekPixels(), expected->PeekPixels(),
                                             {kFirstFailing, kAfterFailing, kSecondFailing}),
                      "");
        }
        EXPECT_EQ(FailureOfFrame(*memoized, false), "");
        EXPECT_EQ(FirstDifference(memoized->PeekPixels(), drawn->PeekPixels()), "");
        EXPECT_EQ(memoized->GetCanvas()->GetFrameMemo()->GetCounts().restores, 0);
    }
}

// Threads taken back from a canvas draw what it held, and a failure there is lost with the held
// calls: the memo must forget the frame all the same, or the next frame could start from a
// snapshot of what the failure left instead of drawing anew.
TEST(DrawThreadsTest, ThreadsTakenBackAfterAFailureLeaveTheMemoNothingToCopy) {
    const auto shader = std::make_shared<FailingShader>(-1);
    Paint failing(kColorWhite);
    failing.SetShader(shader);
    auto draw = [&](Canvas& canvas) {
        canvas.Clear(0xFF203040);
        canvas.DrawPaint(Paint(0x80FF0000));
        canvas.DrawRect(kFirstFailing, failing);
    };
    auto expected = MakeDrawingSurface(kFailingSize, kFailingSize, false, nullptr);
    draw(*expected->GetCanvas());

    const auto threads = MakeThreads({4, 1});
    auto memoized = MakeDrawingSurface(kFailingSize, kFailingSize, true, threads.get());
    Canvas& canvas = *memoized->GetCanvas();
    draw(canvas);
    memoized->Flush();  // the frame the memo keeps
    shader->FailOn(40);
    draw(canvas);  // held, as the kept frame
    canvas.SetDrawThreads(nullptr);
    EXPECT_EQ(threads->GetCounts().bandedFlushes, 2)
        << "the second frame failed while the threads were taken back";
    shader->FailOn(-1);
    draw(canvas);
    EXPECT_EQ(FirstDifference(memoized->PeekPixels(), expected->PeekPixels()), "");
    EXPECT_EQ(canvas.GetFrameMemo()->GetCounts().restores, 0);
}

// ---- the rules for every kind of call the threads hold ----

constexpr int kKindsSize = 64;
constexpr Color kBackground = 0xFF203040;

// One call of every kind the threads hold, each reaching most of a kKindsSize square target in
// colours that blend with what lies beneath, so that drawing it in the wrong place, in the wrong
// order or not at all shows in the pixels. None clears the whole target, which would start a frame
// of the frame memo.
struct HeldKind {
    const char* name;
    std::function<void(Canvas&)> draw;
    bool kept;  // the frame memo keeps it, so its pixels may come from a snapshot
};

const std::vector<HeldKind>& HeldKinds() {
    static const auto typeface = Testing::LoadDejaVu();
    static const auto triangles = [] {
        const Point positions[] = {{2, 3}, {62, 5}, {4, 60}, {60, 62}};
        const Color colors[] = {0x80FF0000, 0xC000FF00, 0x400000FF, 0xA0FFFFFF};
        const std::uint16_t indices[] = {0, 1, 2, 1, 3, 2};
        return Vertices::MakeCopy(VertexMode::Triangles, 4, positions, nullptr, colors, 6, indices);
    }();
    static const std::vector<HeldKind> kinds = {
        {"a clear within a rectangular clip",
         [](Canvas& canvas) {
             canvas.Save();
             canvas.ClipRect(Rect::MakeLTRB(6, 8, 58, 42));
             canvas.Clear(0x90603010);
             canvas.Restore();
         },
         true},
        {"a paint", [](Canvas& canvas) { canvas.DrawPaint(Paint(0x8000FF00)); }, true},
        {"a rectangle",
         [](Canvas& canvas) { canvas.DrawRect(Rect::MakeLTRB(3, 6, 61, 58), Paint(0xA0FF8000)); }, true},
        {"a vertex set",
         [](Canvas& canvas) { canvas.DrawVertices(*triangles, BlendMode::Modulate, Paint(kColorWhite)); },
         true},
        // Its glyphs reach across the target, far out of the triangle clip below.
        {"text",
         [](Canvas& canvas) {
             ASSERT_NE(typeface, nullptr);
             canvas.DrawString("Wag", 1, 44, Font(typeface, 30), Paint(0xC0800040));
         },
         false},
    };
    return kinds;
}

// The pixels draw leaves on a canvas of its own, without threads or memo.
Bitmap DrawnAlone(const std::function<void(Canvas&)>& draw) {
    Bitmap pixels(kKindsSize, kKindsSize);
    Canvas canvas(pixels.View());
    draw(canvas);
    return pixels;
}

// On the base pixels under a rectangular clip, a call of any kind waits for the pixels to be read,
// and is then drawn over bands as on one thread.
TEST(DrawThreadsKindsTest, EveryKindIsHeldOnTheBasePixelsUnderARectangularClip) {
    for (const HeldKind& kind : HeldKinds()) {
        SCOPED_TRACE(kind.name);
        auto draw = [&](Canvas& canvas) {
            canvas.Clear(kBackground);
            canvas.ClipRect(Rect::MakeLTRB(1, 2, 63, 61));
            kind.draw(canvas);
        };
        Bitmap expected = DrawnAlone(draw);
        const auto threads = MakeThreads({3, 1});
        Bitmap pixels(kKindsSize, kKindsSize);
        Canvas canvas(pixels.View());
        canvas.SetDrawThreads(threads.get());
        draw(canvas);
        EXPECT_EQ(threads->GetCounts().heldCalls, 2);
        EXPECT_EQ(FirstDifference(pixels.View(), Bitmap(kKindsSize, kKindsSize).View()), "")
            << "nothing is drawn before the pixels are read";
        canvas.Flush();
        EXPECT_EQ(FirstDifference(pixels.View(), expected.View()), "");
        EXPECT_EQ(threads->GetCounts().bandedFlushes, 1);
    }
}

// Under a clip that is not a rectangle a call of any kind is drawn at once, on the calling thread,
// after the calls held before it: the pixels are up to date without a read.
TEST(DrawThreadsKindsTest, UnderAClipThatIsNotARectangleEveryKindIsDrawnAtOnceAfterTheHeldCalls) {
    Path triangle;
    triangle.MoveTo(0, 0).LineTo(kKindsSize, 10).LineTo(10, kKindsSize).Close();
    for (const HeldKind& kind : HeldKinds()) {
        SCOPED_TRACE(kind.name);
        auto draw = [&](Canvas& canvas) {
            canvas.Clear(kBackground);
            canvas.DrawPaint(Paint(0x60FFFFFF));
            canvas.Save();
            canvas.ClipPath(triangle);
            kind.draw(canvas);
            canvas.Restore();
        };
        Bitmap expected = DrawnAlone(draw);
        const auto threads = MakeThreads({3, 1});
        Bitmap pixels(kKindsSize, kKindsSize);
        Canvas canvas(pixels.View());
        canvas.SetDrawThreads(threads.get());
        draw(canvas);
        EXPECT_EQ(threads->GetCounts().heldCalls, 2) << "the clear and the paint before the clip";
        EXPECT_EQ(threads->GetCounts().flushes, 1) << "drawn before the call";
        EXPECT_EQ(FirstDifference(pixels.View(), expected.View()), "");
        canvas.Flush();
        EXPECT_EQ(FirstDifference(pixels.View(), expected.View()), "") << "once read";
    }
}

// Calls before a layer, then one into it; reached(step) is called once the layer is open (1) and
// once it is closed (2).
void DrawIntoALayer(Canvas& canvas, const HeldKind& kind, const std::function<void(int)>& reached) {
    canvas.Clear(kBackground);
    canvas.DrawRect(Rect::MakeXYWH(4, 4, 30, 30), Paint(0x80FF0000));
    const Rect bounds = Rect::MakeXYWH(10, 10, 40, 40);
    canvas.SaveLayer(&bounds);
    reached(1);
    kind.draw(canvas);
    canvas.Restore();
    reached(2);
}

// The renderer closes an alpha mask's layer from a destructor, where a failing flush would end the
// program. That stays safe because nothing drawn into a layer is held, whatever its kind: the held
// calls are drawn when the layer opens, what goes into it is drawn at once, and closing it finds
// nothing to draw.
TEST(DrawThreadsKindsTest, NothingDrawnIntoALayerIsHeldSoClosingItDrawsNothingHeld) {
    for (const HeldKind& kind : HeldKinds()) {
        SCOPED_TRACE(kind.name);
        Bitmap expected = DrawnAlone([&](Canvas& canvas) { DrawIntoALayer(canvas, kind, [](int) {}); });
        const auto threads = MakeThreads({3, 1});
        Bitmap pixels(kKindsSize, kKindsSize);
        Canvas canvas(pixels.View());
        canvas.SetDrawThreads(threads.get());
        DrawIntoALayer(canvas, kind, [&](int step) {
            const DrawThreads::Counts& counts = threads->GetCounts();
            EXPECT_EQ(counts.heldCalls, 2) << "step " << step << ": nothing drawn into the layer is held";
            EXPECT_EQ(counts.flushes, 1) << "step " << step
                                         << ": the calls before the layer are drawn as it opens, "
                                            "and closing it has nothing to draw";
        });
        EXPECT_EQ(FirstDifference(pixels.View(), expected.View()), "")
            << "up to date once the layer is closed";
        canvas.DrawRect(Rect::MakeXYWH(40, 40, 20, 20), Paint(0x80FFFF00));
        EXPECT_EQ(threads->GetCounts().heldCalls, 3) << "held again after the layer";
    }
}

// A frame of the frame memo around a call of the kind: a whole clear, a draw over the whole target
// (which makes a snapshot pay), the call, a rectangle that moves every frame, the call again.
void DrawMemoFrame(Canvas& canvas, const HeldKind& kind, int frame) {
    static const auto cover = [] {
        const Point corners[] = {{-1, -1}, {2 * kKindsSize + 2, -1}, {-1, 2 * kKindsSize + 2}};
        const Color colors[] = {0xFF4080C0, 0xFFC08040, 0xFF40C080};
        return Vertices::MakeCopy(VertexMode::Triangles, 3, corners, nullptr, colors, 0, nullptr);
    }();
    canvas.Clear(kBackground);
    canvas.DrawVertices(*cover, BlendMode::Modulate, Paint(kColorWhite));
    kind.draw(canvas);
    canvas.DrawRect(Rect::MakeXYWH(static_cast<float>(2 + 3 * frame), 46, 9, 9), Paint(0xC0FFFFFF));
    kind.draw(canvas);
}

// The frame memo copies into its snapshot what the calls held so far have drawn, and its copy back
// over the whole target drops what is held before it and is made before what is held after it.
// The calls the memo keeps, of every kind, may then come from the snapshot; text never does: it
// ends the opening, and is drawn every frame over the copy.
TEST(DrawThreadsKindsTest, TheFrameMemoCopiesEveryKeptKindAndDrawsTextAnew) {
    constexpr int kMemoFrames = 6;
    for (const HeldKind& kind : HeldKinds()) {
        for (const int count : {1, 3}) {
            for (const bool read : {false, true}) {
                SCOPED_TRACE(std::string(kind.name) + ", " + std::to_string(count) + " threads" +
                             (read ? ", read every frame" : ", read at the end"));
                Bitmap expected(kKindsSize, kKindsSize);
                Canvas alone(expected.View());
                const auto threads = MakeThreads({count, 1});
                FrameMemo memo;
                Bitmap pixels(kKindsSize, kKindsSize);
                Canvas canvas(pixels.View());
                canvas.SetDrawThreads(threads.get());
                canvas.SetFrameMemo(&memo);
                for (int frame = 0; frame < kMemoFrames; ++frame) {
                    DrawMemoFrame(alone, kind, frame);
                    DrawMemoFrame(canvas, kind, frame);
                    if (read || frame + 1 == kMemoFrames) {
                        canvas.Flush();
                        EXPECT_EQ(FirstDifference(pixels.View(), expected.View()), "") << "frame " << frame;
                    }
                }
                EXPECT_GT(memo.GetCounts().restores, 0);
                // The clear and the cover, and the call when the memo keeps it.
                EXPECT_EQ(memo.SnapshotCalls(), kind.kept ? 3 : 2);
                if (count > 1) {
                    EXPECT_GT(threads->GetCounts().bandedFlushes, 0);
                }
            }
        }
    }
}

}  // namespace
}  // namespace Velvane::Gfx
