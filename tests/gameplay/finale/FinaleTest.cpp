#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "content/LevelTable.h"
#include "content/catalog/ClipCatalog.h"
#include "content/effects/HeroTail.h"
#include "controls/Button.h"
#include "controls/MovieStripesView.h"
#include "controls/Outro.h"
#include "engine/graphics/Color.h"
#include "engine/sound/SoundManager.h"
#include "engine/visual/MovieClip.h"
#include "gameplay/finale/EndHeroBodyClip.h"
#include "gameplay/finale/EndRoseBodyClip.h"
#include "gameplay/ground/PlasticineBodyClip.h"
#include "gameplay/ground/PlasticinePartBodyClip.h"
#include "gameplay/objects/EnergyPart.h"
#include "progress/UserData.h"
#include "progress/XBoxUtil.h"
#include "tests/gameplay/LookPictures.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/support/RecordingAudio.h"

// The ending level: the ending hero's arrival in the final exit, the lights it sends to the ending
// rose, the rose's bloom, the closing walk and looks, and the credits, for a saved and a lost rose.
namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

class FinaleTest : public HeroFixture {
protected:
    static constexpr int Frames = 60;
    // The walk crawls at 0.05 m/s on the flat floor: about 83 s for its 124 pixels.
    static constexpr int MaxEndingFrames = 150 * Frames;
    static constexpr Vector2 ExitAt{16, 2};
    static constexpr Vector2 RoseAt{11, 1.4f};

    FinaleTest() {
        previousObserver_ =
            XBoxUtil::SetAwardObserver([this](std::string_view name) { awards_.emplace_back(name); });
        Pelmora2D::Sound::SoundManager::SetBackend(&audio_);
    }
    ~FinaleTest() override {
        Pelmora2D::Sound::SoundManager::SetBackend(nullptr);
        XBoxUtil::SetAwardObserver(previousObserver_);
    }

    // The last song asked for, none before any.
    std::string LastSong() const {
        return audio_.SongsLoaded.empty() ? ""
                                          : std::filesystem::path(audio_.SongsLoaded.back()).stem().string();
    }

    // Results in the progress store, three stars a level from the first, adding up to total stars
    // over the game (every other level none). The chapter of index 5 has 10 levels, the others 20.
    void SeedStars(int total) {
        UserData& progress = harness.Progress();
        int remaining = total;
        for (int g = 0; g < UserData::GlobalPositionsEnd; ++g) {
            const int chapterLength = g / 20 == 5 ? 10 : 20;
            if (g % 20 >= chapterLength) {
                continue;
            }
            const int stars = std::min(3, remaining);
            progress.SetLevelData({1000, stars}, g);
            remaining -= stars;
        }
        ASSERT_EQ(progress.GetStarsEnd(0, UserData::GlobalPositionsEnd), total);
    }

    static std::shared_ptr<Hashtable> WithView(std::shared_ptr<Hashtable> item, const char* view) {
        auto config = item->Get("config").AsHashtable();
        config->Set("viewType", view);
        config->Set("scale", Vector2(1, 1));
        return item;
    }

    // The final level: the final exit, a floor, the ending hero above the exit and, unless left
    // out, the ending rose on the floor to the left.
    EndHeroBodyClip& LoadEnding(int stars, bool withRose = true) {
        SeedStars(stars);
        std::vector<std::shared_ptr<Hashtable>> items{
            Round("EndLastLevelBodyClip", "exit", ExitAt, 0.8f, false, true), Floor(),
            WithView(Round("EndHeroBodyClip", "hero", ExitAt + Vector2(0, 3), HeroRadius, true),
                     "McHeroBackView")};
        if (withRose) {
            items.push_back(WithView(Round("EndRoseBodyClip", "", RoseAt, 0.4f, false, true), "McEndRose"));
        }
        VelvaneGame& game = Load(items, 0, Content::LevelTable::FinalLevel);
        auto* hero = dynamic_cast<EndHeroBodyClip*>(game.Hero());
        EXPECT_NE(hero, nullptr);
        return *hero;
    }

    EndRoseBodyClip* Rose() { return dynamic_cast<EndRoseBodyClip*>(Game().EndRose()); }

    // The sound effects from the final exit's on, the exit's included.
    std::span<const Velvane::Testing::RecordingAudio::Playing> SoundsFromTheExit() const {
        auto exit = std::find_if(audio_.Sounds.begin(), audio_.Sounds.end(),
                                 [](const auto& sound) { return sound.Name() == "end"; });
        return {exit, audio_.Sounds.end()};
    }
    // The exit's and the ending hero's cues up to its last look, which the test adds.
    static std::vector<Testing::Cue> EndingCues(Testing::Cue lastLook) {
        return {{{"end"}, 0.5f},
                {{"brisuIsTrying"}, 0.3f},
                {{"newClip1"}, 0.5f},
                {{"brisuIsHoping"}, 0.3f},
                std::move(lastLook)};
    }

    bool Awarded(std::string_view name) const {
        return std::find(awards_.begin(), awards_.end(), name) != awards_.end();
    }

    // Plays to the hero's arrival in the exit and checks what the arrival starts.
    void PlayToArrival(EndHeroBodyClip& hero) {
        ASSERT_TRUE(StepUntil([&] { return hero.Completed() && !hero.MovingToTarget(); }, 10 * Frames));
        harness.Step();
        VelvaneGame& game = Game();
        ASSERT_NE(hero.Stripes(), nullptr);
        EXPECT_EQ(hero.Stripes()->Parent(), &game);
        EXPECT_FALSE(game.TouchesEnabled());
        EXPECT_FALSE(game.PauseButton()->Enabled());
        EXPECT_FALSE(game.RestartButton()->Enabled());
        EXPECT_EQ(hero.LightSpeed(), 200.0f);  // level pixels a second, for the first light
        EXPECT_EQ(hero.Body().Type(), b2_staticBody);
    }

    // The eye's look angles from the moment the walk stops, each with the seconds since then at
    // which the angle changed, over the seconds given; each step is also shown to the watcher.
    struct Look {
        float seconds;
        float angle;
    };
    std::vector<Look> LooksAfterTheStop(EndHeroBodyClip& hero, float seconds,
                                        const std::function<void(float)>& watch = {}) {
        std::vector<Look> looks;
        const float stop = Game().PlayTime();
        float angle = hero.Eye()->LookAngle();
        while (Game().PlayTime() - stop < seconds) {
            harness.Step();
            if (watch) {
                watch(Game().PlayTime() - stop);
            }
            if (hero.Eye()->LookAngle() != angle) {
                angle = hero.Eye()->LookAngle();
                looks.push_back({Game().PlayTime() - stop, angle});
                EXPECT_EQ(hero.Eye()->LookAmount(), 0.7f);
            }
        }
        return looks;
    }
    static void ExpectLooks(const std::vector<Look>& looks, const std::vector<Look>& expected) {
        ASSERT_EQ(looks.size(), expected.size());
        for (std::size_t i = 0; i < looks.size(); ++i) {
            SCOPED_TRACE(i);
            // Each delay ends on the first update at or past it; a chain of them runs a few frames late.
            EXPECT_NEAR(looks[i].seconds, expected[i].seconds, 0.1f);
            EXPECT_FLOAT_EQ(looks[i].angle, expected[i].angle);
        }
    }

    // The play time of the first light's arrival at the rose: the time of the step that marked the
    // rose started, by the time it was asked.
    struct FirstLight {
        float time = -1;
        void Watch(const EndRoseBodyClip& rose, float now) { time = time < 0 && rose.Started() ? now : time; }
    };
    // Seconds from the first light's arrival at the rose to the start of its opening.
    float SecondsFromTheFirstLightToTheOpening(EndRoseBodyClip& rose, FirstLight first) {
        EXPECT_TRUE(StepUntil(
            [&] {
                first.Watch(rose, Game().PlayTime());
                return rose.StartTime() != 0;
            },
            15 * Frames));
        return rose.StartTime() - first.time;
    }

    // Each light leaves at 200 pixels a second plus 10 for every light before it, at most 600 (a
    // light that is late speeds up by 1 an update, so it may have gained one by the end of the
    // frame that made it). Steps until the play time has passed until.
    void ExpectLightSpeedsUntil(const EndHeroBodyClip& hero, float until,
                                const std::function<void()>& watch) {
        std::size_t seen = hero.Lights().size();
        while (Game().PlayTime() < until) {
            harness.Step();
            watch();
            for (; seen < hero.Lights().size(); ++seen) {
                const float expected = std::min(600.0f, 200.0f + 10.0f * static_cast<float>(seen));
                EXPECT_GE(hero.Lights()[seen]->Speed(), expected) << seen;
                EXPECT_LE(hero.Lights()[seen]->Speed(), expected + 1) << seen;
            }
        }
        EXPECT_EQ(hero.LightSpeed(), 200.0f + 10.0f * static_cast<float>(hero.Lights().size()));
    }

    std::vector<std::string> awards_;
    XBoxUtil::AwardObserver previousObserver_;
    Velvane::Testing::RecordingAudio audio_;
};

TEST_F(FinaleTest, StarsGiveTheLightsAndDecideTheRose) {
    struct Case {
        int Stars;
        int Lights;
        bool Saved;
    };
    const Case cases[] = {{0, 0, false}, {3, 0, false},    {4, 1, false},   {6, 1, false},
                          {7, 2, false}, {239, 79, false}, {240, 79, true}, {300, 99, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stars);
        EXPECT_EQ(EndHeroBodyClip::LightCount(c.Stars), c.Lights);
        SeedStars(c.Stars);
        EXPECT_EQ(harness.Progress().RoseSaved(), c.Saved);
    }
}

TEST_F(FinaleTest, TheSavedEndingBloomsTheRoseSmilesAndShowsTheCredits) {
    EndHeroBodyClip& hero = LoadEnding(240);
    EndRoseBodyClip* rose = Rose();
    ASSERT_NE(rose, nullptr);
    EXPECT_TRUE(rose->Saved());
    EXPECT_EQ(rose->Duration(), 4.0f);
    EXPECT_EQ(rose->RoseClip()->Color(), Pelmora2D::Graphics::Color::Black());
    const float fullFrame = rose->RoseClip()->Player().MaxFrame();
    PlayToArrival(hero);
    EXPECT_EQ(LastSong(), "ending2");
    const float arrival = Game().PlayTime();

    // The lights all leave within 8 s and reach the rose, which starts to open 5 s after the first.
    FirstLight first;
    ExpectLightSpeedsUntil(hero, arrival + 8.02f, [&] { first.Watch(*rose, Game().PlayTime()); });
    EXPECT_EQ(hero.Lights().size(), 79u);
    EXPECT_NEAR(SecondsFromTheFirstLightToTheOpening(*rose, first), 5, 0.02f);
    EXPECT_GT(rose->Light(), 0);
    ASSERT_TRUE(StepUntil([&] { return rose->PrizeGiven(); }, 15 * Frames));
    EXPECT_TRUE(Awarded("little_prince"));
    EXPECT_EQ(rose->RoseClip()->Player().CurrentFrame(), fullFrame);

    // The hero drops out of the exit and rolls left until it halts, then smiles, then the credits.
    ASSERT_TRUE(StepUntil([&] { return hero.Walking(); }, 10 * Frames));
    EXPECT_EQ(hero.Body().Type(), b2_dynamicBody);
    ASSERT_TRUE(StepUntil([&] { return hero.Stopped(); }, MaxEndingFrames));
    EXPECT_NEAR(hero.WalkStartX() - hero.Container()->Position().X, 124, 10) << "pixels to the left";
    // It looks up at the rose after 0.2 s, smiles 2 s after the stop and the credits come 1 s later.
    ExpectLooks(LooksAfterTheStop(hero, 1.9f), {{0.2f, 2.3561945f}});
    EXPECT_FALSE(hero.Smiled());
    harness.Step(12);
    EXPECT_TRUE(hero.Smiled());
    EXPECT_EQ(hero.Eye()->LookAmount(), 0.0f);
    harness.Step(54);
    EXPECT_EQ(hero.Outro(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return hero.Outro() != nullptr; }, 12));
    EXPECT_TRUE(hero.Smiled());
    EXPECT_FALSE(hero.Sad());
    Testing::ExpectCues(SoundsFromTheExit(), EndingCues({{"laugh0", "laugh1", "laughl3"}, 0.75f}));
    EXPECT_EQ(hero.Outro()->Parent(), &Game());
    EXPECT_EQ(rose->Tear(), nullptr);
    harness.Step(Frames);
    EXPECT_EQ(rose->Light(), 1);
    // Bright: white at 0.98 less the flicker of up to 0.1.
    EXPECT_GE(rose->RoseClip()->Color().R(), 224);
    EXPECT_LE(rose->RoseClip()->Color().R(), 250);

    // The ending records nothing: no score, no failure.
    EXPECT_EQ(harness.Outcome(), "playing");
    EXPECT_FALSE(Game().FinishScore().has_value());

    // Leaving disposes the credits.
    Game().Back();
    EXPECT_TRUE(hero.Outro()->IsDisposed());
}

TEST_F(FinaleTest, TheLostEndingHalfOpensWiltsDropsATearAndTheHeroBecomesSad) {
    EndHeroBodyClip& hero = LoadEnding(90);
    EndRoseBodyClip* rose = Rose();
    ASSERT_NE(rose, nullptr);
    EXPECT_FALSE(rose->Saved());
    EXPECT_EQ(rose->Duration(), 2.9629629f);
    PlayToArrival(hero);
    EXPECT_EQ(LastSong(), "ending1");
    EXPECT_NEAR(SecondsFromTheFirstLightToTheOpening(*rose, FirstLight()), 6, 0.02f);

    ASSERT_TRUE(StepUntil([&] { return rose->Wilting(); }, 25 * Frames));
    EXPECT_FALSE(rose->PrizeGiven());
    // Closed again over the same time, and fading by 0.002 an update.
    const float light = rose->Light();
    harness.Step(4 * Frames);
    EXPECT_NEAR(rose->RoseClip()->Player().CurrentFrame(), 0, 0.01f);
    EXPECT_NEAR(rose->Light(), light - 4 * Frames * 0.002f, 1e-3f);
    EXPECT_EQ(hero.LightSpeed(), 200.0f + 10.0f * static_cast<float>(hero.Lights().size()));

    // From the stop: the look at the rose at 0.2 s, the tear at 1.5 s, the look at it 1 s later, at
    // the rose again 1.5 s after that, and down, sad, 2 s later; the credits 1 s after.
    ASSERT_TRUE(StepUntil([&] { return hero.Stopped(); }, MaxEndingFrames));
    const float stop = Game().PlayTime();
    const float tailBefore = hero.Tail()->Rotation();
    float tear = -1;
    float sad = -1;
    const std::vector<Look> looks = LooksAfterTheStop(hero, 6.5f, [&](float seconds) {
        tear = tear < 0 && rose->Tear() != nullptr ? seconds : tear;
        sad = sad < 0 && hero.Sad() ? seconds : sad;
    });
    ExpectLooks(looks, {{0.2f, 2.3561945f}, {2.5f, 3.7699113f}, {4, 2.3561945f}, {6, 4.712389f}});
    EXPECT_NEAR(tear, 1.5f, 0.05f);
    EXPECT_NEAR(sad, looks.back().seconds, 1e-6f);
    EXPECT_EQ(rose->Tear()->Parent(), Game().LevelLayer().get());
    EXPECT_TRUE(hero.Sad());
    EXPECT_FALSE(hero.Smiled());
    ASSERT_TRUE(StepUntil([&] { return hero.Outro() != nullptr; }, 2 * Frames));
    EXPECT_NEAR(Game().PlayTime() - stop, 7, 0.1f);
    // The tail droops by 70 degrees over 2 s from when it became sad.
    EXPECT_LT(hero.Tail()->Rotation(), tailBefore - 0.3f);
    EXPECT_GT(hero.Tail()->Rotation(), tailBefore - 1.2217306f + 0.3f);
    harness.Step(Frames + 2);
    EXPECT_NEAR(hero.Tail()->Rotation(), tailBefore - 1.2217306f, 1e-5f);
    EXPECT_EQ(rose->RoseClip()->Color(), Pelmora2D::Graphics::Color::White() * 0.0f);
    EXPECT_FALSE(Awarded("little_prince"));
    Testing::ExpectCues(SoundsFromTheExit(), EndingCues({{"saddness"}, 0.8f}));
    EXPECT_EQ(harness.Outcome(), "playing");
    EXPECT_FALSE(Game().FinishScore().has_value());
    // The letter-box stripes, with their back button, stand in front of the credits; that button
    // leaves the ending, which takes the credits away.
    EXPECT_EQ(hero.Outro()->Parent(), &Game());
    const auto& onScreen = Game().Children();
    EXPECT_GT(onScreen.IndexOf(hero.Stripes()), onScreen.IndexOf(hero.Outro()));
    harness.TouchDownOn(1, *hero.Stripes()->BackButton());
    harness.Step();
    harness.TouchUp(1);
    harness.Step();
    EXPECT_TRUE(hero.Outro()->IsDisposed());
}

TEST_F(FinaleTest, WithThreeStarsNoLightFliesAndTheRoseStaysDark) {
    EndHeroBodyClip& hero = LoadEnding(3);
    EndRoseBodyClip* rose = Rose();
    ASSERT_NE(rose, nullptr);
    PlayToArrival(hero);
    ASSERT_TRUE(StepUntil([&] { return hero.Outro() != nullptr; }, MaxEndingFrames));
    EXPECT_TRUE(hero.Lights().empty());
    EXPECT_FALSE(rose->Started());
    EXPECT_EQ(rose->StartTime(), 0);
    EXPECT_EQ(rose->Light(), 0);
    EXPECT_EQ(rose->RoseClip()->Player().CurrentFrame(), 0);
    EXPECT_TRUE(hero.Sad());
    EXPECT_NE(rose->Tear(), nullptr);
}

TEST_F(FinaleTest, WithoutTheRoseTheLostEndingStillReachesTheCredits) {
    EndHeroBodyClip& hero = LoadEnding(30, false);
    EXPECT_EQ(Rose(), nullptr);
    PlayToArrival(hero);
    ASSERT_TRUE(StepUntil([&] { return hero.Outro() != nullptr; }, MaxEndingFrames));
    EXPECT_TRUE(hero.Sad());
    EXPECT_EQ(harness.Outcome(), "playing");
}

TEST_F(FinaleTest, TheSampleFinalLevelPlaysItsSavedEndingToTheCredits) {
    SeedStars(UserData::RoseSavedStars);
    VelvaneGame& game = harness.LoadFile(Testing::SampleLevel(Content::LevelTable::FinalLevel));
    auto* hero = dynamic_cast<EndHeroBodyClip*>(game.Hero());
    ASSERT_NE(hero, nullptr);
    EndRoseBodyClip* rose = Rose();
    ASSERT_NE(rose, nullptr);
    // A ground still pulled out of shape when the hero enters the exit is set back to rest.
    ASSERT_TRUE(StepUntil([&] { return hero->Completed(); }, 4 * MaxEndingFrames));
    ASSERT_FALSE(game.Grounds().empty());
    PlasticinePartBodyClip& pulled = game.Grounds().front()->Part(0);
    pulled.SetTargetPositionAngle(pulled.RestPosition() + Vector2(0, 0.5f), pulled.RestAngle());
    ASSERT_TRUE(StepUntil([&] { return hero->Outro() != nullptr; }, 4 * MaxEndingFrames));
    EXPECT_EQ(pulled.TargetPosition(), pulled.RestPosition());
    EXPECT_EQ(hero->Lights().size(), 79u);
    EXPECT_TRUE(rose->PrizeGiven());
    EXPECT_TRUE(hero->Smiled());
    EXPECT_EQ(harness.Outcome(), "playing");
}

// The ending rose: its clip at the level's scale / 1.28, dark; a lost rose may open only to 55 % of
// its frames. Lights aim at its head, 28 and 78 pixels from its place, moving 20 left and 20 up as
// it opens; its tear runs at 0.7 in the level layer.
TEST_F(FinaleTest, TheEndingRoseTakesItsLightsAtItsHeadAndDropsItsTearThere) {
    auto art =
        std::dynamic_pointer_cast<Pelmora2D::Visual::MovieClip>(Content::ClipCatalog::Create("McEndRose"));
    ASSERT_NE(art, nullptr);
    const float frames = art->Player().MaxFrame();
    struct Case {
        int stars;
        float maxFrame;
    };
    const Case cases[] = {{240, frames}, {90, frames * 0.55f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        LoadEnding(c.stars);
        EndRoseBodyClip* rose = Rose();
        ASSERT_NE(rose, nullptr);
        Pelmora2D::Visual::MovieClip& clip = *rose->RoseClip();
        EXPECT_FLOAT_EQ(clip.ScaleX(), 1 / 1.28f);
        EXPECT_FLOAT_EQ(clip.ScaleY(), 1 / 1.28f);
        // The player keeps its last frame just inside the frame count.
        EXPECT_NEAR(clip.Player().MaxFrame(), c.maxFrame, 1e-3f);
        EXPECT_EQ(clip.Player().CurrentFrame(), 0);
        EXPECT_EQ(rose->BonusTarget(), clip.Position() + Vector2(28, 78));
        clip.Player().SetCurrentFrame(clip.Player().MaxFrame() / 2);
        const Vector2 half = rose->BonusTarget() - clip.Position();
        EXPECT_NEAR(half.X, 28 - 10, 1e-3f);
        EXPECT_NEAR(half.Y, 78 + 10, 1e-3f);

        rose->DropTear();
        ASSERT_NE(rose->Tear(), nullptr);
        EXPECT_EQ(rose->Tear()->Parent(), Game().LevelLayer().get());
        EXPECT_EQ(rose->Tear()->Layer(), 0);
        EXPECT_EQ(rose->Tear()->Position(), clip.Position());
        EXPECT_EQ(rose->Tear()->Player().Speed(), 0.7f);
        EXPECT_FALSE(rose->Tear()->Player().Repeat());
    }
}

// The ending as the player sees it (the ending level has the one look, the default): the lights
// flying from the hero shaking in the exit to the dark rose; the rose at its most open, full in the
// saved ending, half open in the lost one; the hero that stopped by the rose looking up to the left
// at it; then its smile, or the tear it looks down at and its sad look straight down with its eye
// half shut and its tail drooping clockwise.
TEST_F(FinaleTest, PicturesOfTheSavedAndTheLostEnding) {
    for (bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "saved" : "lost");
        EndHeroBodyClip& hero = LoadEnding(saved ? 240 : 90);
        EndRoseBodyClip* rose = Rose();
        ASSERT_NE(rose, nullptr);
        Testing::AddBackdrop(Game());
        auto scene = [this](Vector2 centre) { return Testing::BoxPicture(harness, centre, 320, 200); };
        PlayToArrival(hero);
        // The letter-box stripes are a control of their own, with their own pictures.
        hero.Stripes()->SetVisible(false);
        std::vector<Gfx::Bitmap> pictures;
        harness.Step(3 * Frames);
        pictures.push_back(scene({14, 2.4f}));
        auto& player = rose->RoseClip()->Player();
        ASSERT_TRUE(StepUntil([&] { return player.CurrentFrame() == player.MaxFrame(); }, 20 * Frames));
        pictures.push_back(scene({11.6f, 2.4f}));
        ASSERT_TRUE(StepUntil([&] { return hero.Walking(); }, 10 * Frames));
        harness.Step(30);
        // The walk to the left crawls for about 80 s: the hero is put where it ends.
        hero.Body().SetTransform(hero.Body().Position() - Vector2(124.0f / 30, 0), hero.Body().Angle());
        ASSERT_TRUE(StepUntil([&] { return hero.Stopped(); }, Frames));
        // The eyeball moves half a pixel an update: 1.2 s after each look it has got there.
        harness.Step(Frames * 14 / 10);
        pictures.push_back(scene({11.6f, 2.4f}));
        if (saved) {
            harness.Step(Frames);
            ASSERT_TRUE(hero.Smiled());
            pictures.push_back(scene({11.6f, 2.4f}));
        } else {
            harness.Step(Frames * 2);
            pictures.push_back(scene({11.6f, 2.4f}));
            harness.Step(Frames * 35 / 10);
            ASSERT_TRUE(hero.Sad());
            ASSERT_EQ(hero.Outro(), nullptr);
            pictures.push_back(scene({11.6f, 2.4f}));
        }
        EXPECT_TRUE(Testing::MatchesLookGolden(pictures, "finale", saved ? "finale-saved" : "finale-lost"));
    }
}

TEST_F(FinaleTest, TheRoseClipMustBeAMovieClip) {
    SeedStars(0);
    auto rose = WithView(Round("EndRoseBodyClip", "", RoseAt, 0.4f, false, true), "McHeroBackView");
    EXPECT_THROW(Load({Floor(), rose}, 0, Content::LevelTable::FinalLevel), Pelmora2D::InvalidDataException);
}

}  // namespace
}  // namespace Velvane::Gameplay
