#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/FrameMemo.h"
#include "canvas/Paint.h"
#include "canvas/Surface.h"
#include "canvas/Vertices.h"
#include "tests/canvas/PixelTesting.h"
#include "tests/canvas/ScriptedFrames.h"
#include "tests/support/FailingShader.h"

namespace Velvane::Gfx {
namespace {

constexpr int kWidth = Testing::kScriptWidth;
constexpr int kHeight = Testing::kScriptHeight;

using Testing::FirstDifference;
using Testing::ForEachCall;
using Testing::PlayOn;
using Testing::Scene;

// Plays the script on a surface with its memo and on one without; '!' compares their pixels.
// Returns the memo's figures.
FrameMemo::Counts Play(const std::string& script) {
    const Scene scene;
    auto memoized = Surface::MakeRaster(kWidth, kHeight);
    auto plain = Surface::MakeRaster(kWidth, kHeight);
    plain->GetCanvas()->SetFrameMemo(nullptr);
    const FrameMemo* memo = memoized->GetCanvas()->GetFrameMemo();
    EXPECT_NE(memo, nullptr);
    int check = 0;
    ForEachCall(script, [&](char c, int n) {
        if (c == '!') {
            EXPECT_EQ(FirstDifference(memoized->PeekPixels(), plain->PeekPixels()), "")
                << "check " << ++check;
            return;
        }
        scene.Draw(*memoized->GetCanvas(), c, n);
        scene.Draw(*plain->GetCanvas(), c, n);
    });
    EXPECT_EQ(FirstDifference(memoized->PeekPixels(), plain->PeekPixels()), "") << "at the end";
    return memo != nullptr ? memo->GetCounts() : FrameMemo::Counts{};
}

TEST(FrameMemoTest, FramesComeOutAsDrawnInFull) {
    for (const Testing::ScriptCase& c : Testing::ScriptCases()) {
        SCOPED_TRACE(c.name);
        const FrameMemo::Counts counts = Play(c.script);
        if (c.restores) {
            EXPECT_GT(counts.restores, 0);
            EXPECT_GT(counts.skippedCalls, 0);
        } else {
            EXPECT_EQ(counts.restores, 0);
        }
    }
}

// The pixels the script leaves on a canvas without memo.
Bitmap Expected(const Scene& scene, const std::string& script) {
    Bitmap pixels(kWidth, kHeight);
    Canvas canvas(pixels.View());
    PlayOn(canvas, scene, script);
    return pixels;
}

constexpr const char* kWarm = "C1 Q0 V0 M1 | C1 Q0 V0 M1 | C1 Q0 V0 M1 | ";

TEST(FrameMemoTest, AnotherTargetStartsAfreshAndTheSameOneCarriesOn) {
    struct Case {
        const char* name;
        int width, height;
        bool samePixels;  // the next canvas draws into the first one's memory
        std::size_t rowBytes = 0;  // else the next canvas's rows in the first one's memory, this far apart
    };
    const Case cases[] = {
        {"the same pixels under a new canvas", kWidth, kHeight, true},
        {"other pixels of the same size", kWidth, kHeight, false},
        {"a wider target", kWidth + 8, kHeight, false},
        {"a shorter target", kWidth, kHeight - 4, false},
        {"the same memory with longer rows", kWidth, kHeight, false, (kWidth + 4) * 4},
    };
    const Scene scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameMemo memo;
        Bitmap first(kWidth + 4, kHeight);  // room for the longer rows
        const PixmapView firstView{first.View().pixels, kWidth, kHeight, std::size_t{kWidth} * 4};
        auto canvas = std::make_unique<Canvas>(firstView);
        canvas->SetFrameMemo(&memo);
        PlayOn(*canvas, scene, std::string(kWarm) + "C1 Q0 V0 M1");
        ASSERT_GT(memo.SnapshotCalls(), 0);
        canvas.reset();

        Bitmap second(c.width, c.height);
        PixmapView pixels = c.samePixels ? firstView : second.View();
        if (c.rowBytes != 0) {
            pixels = {first.View().pixels, kWidth, kHeight, c.rowBytes};
        }
        Canvas next(pixels);
        next.SetFrameMemo(&memo);
        EXPECT_EQ(memo.KeptCalls() > 0, c.samePixels);
        EXPECT_EQ(memo.SnapshotCalls() > 0, c.samePixels);
        const long long restores = memo.GetCounts().restores;
        PlayOn(next, scene, "C1 Q0 V0 M1 | C1 Q0 V0 M1");
        next.Flush();
        EXPECT_EQ(memo.GetCounts().restores > restores, c.samePixels);
        if (c.width == kWidth && c.height == kHeight) {
            EXPECT_EQ(FirstDifference(pixels, Expected(scene, "C1 Q0 V0 M1").View()), "");
        }
    }
}

TEST(FrameMemoTest, AnAbandonedSurfaceLeavesNothingBehind) {
    const Scene scene;
    Bitmap pixels(kWidth, kHeight);
    FrameMemo memo;
    auto lost = Surface::MakeRasterDirect(pixels.View());
    lost->GetCanvas()->SetFrameMemo(&memo);
    PlayOn(*lost->GetCanvas(), scene, std::string(kWarm) + "C1 Q0 V0 M1 | C1 Q0");
    ASSERT_GT(memo.SnapshotCalls(), 0);
    lost->Abandon();
    lost.reset();
    EXPECT_EQ(memo.KeptCalls(), 0);
    EXPECT_EQ(memo.SnapshotCalls(), 0);

    // The surface made again over the same memory draws everything anew.
    const long long skipped = memo.GetCounts().skippedCalls;
    auto remade = Surface::MakeRasterDirect(pixels.View());
    remade->GetCanvas()->SetFrameMemo(&memo);
    PlayOn(*remade->GetCanvas(), scene, "C1 Q0 V0 M1");
    remade->Flush();
    EXPECT_EQ(FirstDifference(pixels.View(), Expected(scene, "C1 Q0 V0 M1").View()), "");
    EXPECT_EQ(memo.GetCounts().skippedCalls, skipped);
}

TEST(FrameMemoTest, CallerOwnedPixelsAreUpToDateAfterFlushAndWhenTheCanvasGoes) {
    const Scene scene;
    const std::string frames = std::string(kWarm) + "C1 Q0 V0 M1 | C1 Q0";  // ends among skipped calls
    Bitmap expected = Expected(scene, frames);
    enum class End { Flush, MemoTakenOff, MemoSwapped, CanvasDestroyed };
    for (End end : {End::Flush, End::MemoTakenOff, End::MemoSwapped, End::CanvasDestroyed}) {
        SCOPED_TRACE(static_cast<int>(end));
        Bitmap pixels(kWidth, kHeight);
        FrameMemo memo;
        FrameMemo another;
        {
            Canvas canvas(pixels.View());
            canvas.SetFrameMemo(&memo);
            PlayOn(canvas, scene, frames);
            EXPECT_GT(memo.GetCounts().skippedCalls, 0);
            if (end == End::Flush) {
                canvas.Flush();
            } else if (end != End::CanvasDestroyed) {
                // The memo that goes draws what it skipped; the canvas draws on without it.
                canvas.SetFrameMemo(end == End::MemoSwapped ? &another : nullptr);
            }
            if (end != End::CanvasDestroyed) {
                EXPECT_EQ(FirstDifference(pixels.View(), expected.View()), "");
            }
        }
        EXPECT_EQ(FirstDifference(pixels.View(), expected.View()), "");
    }
}

TEST(FrameMemoTest, ACallTooLargeToKeepEndsTheOpening) {
    // Tiny triangles, more than the memo keeps copies of.
    constexpr int kVertices = 65535;
    std::vector<Point> positions(kVertices);
    std::vector<Point> texCoords(kVertices, Point{0.5f, 0.5f});
    std::vector<Color> colors(kVertices);
    for (int i = 0; i < kVertices; ++i) {
        const float x = static_cast<float>(i % 37);
        const float y = static_cast<float>((i / 3) % 23);
        positions[i] = {x + static_cast<float>(i % 3 == 1), y + static_cast<float>(i % 3 == 2) * 1.5f};
        colors[i] = 0x30FFFFFF + static_cast<Color>(i % 251);
    }
    auto large = Vertices::MakeCopy(VertexMode::Triangles, kVertices, positions.data(), texCoords.data(),
                                    colors.data(), 0, nullptr);
    // An opening keeps at most 1 MiB of calls.
    constexpr std::size_t kMaxKept = std::size_t{1} << 20;
    ASSERT_GT(kVertices * (2 * sizeof(Point) + sizeof(Color)), kMaxKept);

    const Scene scene;
    auto memoized = Surface::MakeRaster(kWidth, kHeight);
    auto plain = Surface::MakeRaster(kWidth, kHeight);
    plain->GetCanvas()->SetFrameMemo(nullptr);
    const FrameMemo& memo = *memoized->GetCanvas()->GetFrameMemo();
    for (int frame = 0; frame < 4; ++frame) {
        for (Surface* surface : {memoized.get(), plain.get()}) {
            PlayOn(*surface->GetCanvas(), scene, "C1 Q0");
            surface->GetCanvas()->DrawVertices(*large, BlendMode::Modulate, Paint(kColorWhite));
            PlayOn(*surface->GetCanvas(), scene, "V0");
        }
    }
    EXPECT_EQ(memo.KeptCalls(), 2);
    EXPECT_LE(memo.KeptBytes(), kMaxKept);
    EXPECT_GT(memo.GetCounts().restores, 0);
    EXPECT_EQ(FirstDifference(memoized->PeekPixels(), plain->PeekPixels()), "");
}

TEST(FrameMemoTest, TheKeptBytesAreTheKeptCallsAlsoAfterTheRecordIsCut) {
    // The limit on what an opening keeps counts these bytes: they must be the kept calls' own,
    // also once a shorter frame has cut the record back.
    const Scene scene;
    auto once = Surface::MakeRaster(kWidth, kHeight);
    PlayOn(*once->GetCanvas(), scene, "C1 Q0 | C1 Q0 | C1 Q0 | C1");
    const FrameMemo& shortOnly = *once->GetCanvas()->GetFrameMemo();
    auto cut = Surface::MakeRaster(kWidth, kHeight);
    PlayOn(*cut->GetCanvas(), scene, std::string(kWarm) + "C1 Q0 | C1 Q0 | C1");
    const FrameMemo& memo = *cut->GetCanvas()->GetFrameMemo();
    ASSERT_EQ(shortOnly.KeptCalls(), 2);
    ASSERT_EQ(memo.KeptCalls(), 2);
    EXPECT_GT(shortOnly.KeptBytes(), 0u);
    EXPECT_EQ(memo.KeptBytes(), shortOnly.KeptBytes());
}

TEST(FrameMemoTest, ASnapshotIsTakenOnlyWhenItSavesEnough) {
    // A small rectangle after the clear covers too little to be worth a copy of the target.
    auto surface = Surface::MakeRaster(kWidth, kHeight);
    const Scene scene;
    PlayOn(*surface->GetCanvas(), scene, "C1 R2 | C1 R2 | C1 R2 | C1 R2");
    const FrameMemo& memo = *surface->GetCanvas()->GetFrameMemo();
    EXPECT_EQ(memo.GetCounts().snapshots, 0);
    EXPECT_EQ(memo.GetCounts().skippedCalls, 0);
}

TEST(FrameMemoTest, ASnapshotThatFramesKeepOutgrowingIsNotMovedForwardEveryTime) {
    // The quads stay; the rectangle after them changes every second frame (an animation at
    // half the frame rate), so each pair of frames agrees past the quads and the next frame
    // parts before the rectangle. A snapshot moved past the quads would be dropped unused at
    // every change and taken again behind them: two copies of the target every other frame.
    std::string script;
    std::string checked;
    for (int change = 1; change <= 12; ++change) {
        const std::string frame = "C1 Q0 M" + std::to_string(change) + " | ";
        script += frame + frame;
        checked += frame + "! " + frame + "! ";
    }
    const FrameMemo::Counts counts = Play(checked);
    EXPECT_GT(counts.restores, 12);
    EXPECT_LE(counts.snapshots, 4);

    // Once the frames settle, the snapshot moves past the rectangle again.
    auto surface = Surface::MakeRaster(kWidth, kHeight);
    const Scene scene;
    PlayOn(*surface->GetCanvas(), scene, script);
    const FrameMemo& memo = *surface->GetCanvas()->GetFrameMemo();
    EXPECT_LT(memo.SnapshotCalls(), 3);
    // Every 32 restores of one snapshot halve the cover a move must save.
    for (int frame = 0; frame < 2 * 32; ++frame) {
        PlayOn(*surface->GetCanvas(), scene, "C1 Q0 M1 |");
    }
    EXPECT_EQ(memo.SnapshotCalls(), 3);
}

// A snapshot that goes, or a frame the memo forgets, leaves no part behind: no count of triangles
// without the calls before them, no frame half compared. Whatever came before, the pixels stay
// those of drawing every call, and frames that agree again are copied from a new snapshot.
TEST(FrameMemoTest, WhatIsForgottenOrDroppedLeavesNoPartBehind) {
    // Clear, a paint over the target whose shader may fail on a row, a rectangle. Three such
    // frames make a snapshot that stands for all three calls; a frame that then reads its pixels
    // after the paint draws the skipped calls first, and the paint fails there.
    const auto shader = std::make_shared<Velvane::Testing::FailingShader>(-1);
    auto frameWithPaint = [&shader](Canvas& canvas, bool readAfterPaint) {
        Paint shaded(kColorWhite);
        shaded.SetShader(shader);
        canvas.Clear(0xFF203040);
        try {
            canvas.DrawPaint(shaded);
            if (readAfterPaint) {
                canvas.Flush();
            }
        } catch (const std::runtime_error&) {
            // Without memo the paint fails where it is made; with it, where it is drawn.
        }
        canvas.DrawRect(Rect::MakeXYWH(4, 4, 20, 12), Paint(0xFF00FF00));
    };

    enum class Event { FramePartsEarlier, OtherPixels, FailedRead };
    struct Case {
        const char* name;
        Event event;
        const char* after;  // frames that agree with each other
    };
    const Case cases[] = {
        {"a frame that parts before a snapshot of triangles", Event::FramePartsEarlier,
         "C2 H6 | C2 H7 | C2 H8 | C2 H9"},
        {"the memo handed over to other pixels after a snapshot of triangles", Event::OtherPixels,
         "C1 H5 | C1 H6 | C1 H7 | C1 H8"},
        {"pixels read while a paint that fails is among the skipped calls", Event::FailedRead,
         "C1 Q0 V0 M1 | C1 Q0 V0 M1 | C1 Q0 V0 M1 | C1 Q0 V0 M1"},
    };
    const Scene scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameMemo memo;
        Bitmap first(kWidth, kHeight);
        Bitmap second(kWidth, kHeight);
        Bitmap plain(kWidth, kHeight);
        Bitmap plainSecond(kWidth, kHeight);
        auto plainCanvas = std::make_unique<Canvas>(plain.View());
        auto canvas = std::make_unique<Canvas>(first.View());
        canvas->SetFrameMemo(&memo);
        Bitmap* pixels = &first;
        Bitmap* plainPixels = &plain;
        auto both = [&](const std::function<void(Canvas&)>& draw) {
            draw(*canvas);
            draw(*plainCanvas);
        };
        switch (c.event) {
            case Event::FramePartsEarlier:
            case Event::OtherPixels:
                // Frames agreeing on the first triangles of their second call.
                both([&](Canvas& on) { PlayOn(on, scene, "C1 H1 | C1 H2 | C1 H3 | C1 H4"); });
                ASSERT_GT(memo.SnapshotTriangles(), 0);
                if (c.event == Event::FramePartsEarlier) {
                    both([&](Canvas& on) { PlayOn(on, scene, "C2 H5"); });
                } else {
                    canvas = std::make_unique<Canvas>(second.View());
                    canvas->SetFrameMemo(&memo);
                    pixels = &second;
                    plainCanvas = std::make_unique<Canvas>(plainSecond.View());
                    plainPixels = &plainSecond;
                }
                break;
            case Event::FailedRead:
                shader->FailOn(-1);
                for (int frame = 0; frame < 3; ++frame) {
                    both([&](Canvas& on) { frameWithPaint(on, false); });
                }
                shader->FailOn(10);
                both([&](Canvas& on) { frameWithPaint(on, true); });
                shader->FailOn(-1);
                break;
        }
        canvas->Flush();
        EXPECT_EQ(FirstDifference(pixels->View(), plainPixels->View()), "") << "after it";
        EXPECT_FALSE(memo.SnapshotCalls() == 0 && memo.SnapshotTriangles() > 0)
            << "triangles left of a snapshot that went";
        const long long restores = memo.GetCounts().restores;
        both([&](Canvas& on) { PlayOn(on, scene, c.after); });
        canvas->Flush();
        EXPECT_EQ(FirstDifference(pixels->View(), plainPixels->View()), "") << "at the end";
        EXPECT_GT(memo.GetCounts().restores, restores) << "agreeing frames are copied again";
    }
}

}  // namespace
}  // namespace Velvane::Gfx
