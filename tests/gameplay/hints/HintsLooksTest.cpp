#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/gameplay/objects/DragBlockTesting.h"
#include "tests/gameplay/objects/looks-b/LooksTesting.h"

// Tutorial hints in every look (a hint's card and texts are the same in all of them). A plain hint
// with a text laid out to the left of its point and a red one to the right, and a rails hint over a
// track block. The strip: the plain hint half faded in (3 s), fully shown (5 s), the rails hint
// shown (5 s) and a quarter of a second after the block was dragged (fading out over half a second),
// the plain hint fading out after its 5 s (7.5 s), and both back again 2 s after a soft restart.
namespace Velvane::Gameplay {
namespace {

using Testing::DragBlockItem;
using Testing::LookPictures;

class HintsLooksTest : public LookPictures {
protected:
    static constexpr Vector2 PlainAt{9, 12};
    static constexpr Vector2 RailsAt{21, 12};
    static constexpr Vector2 BlockAt{21, 8};

    static std::shared_ptr<Hashtable> Text(const std::string& align, float x, const char* color = nullptr) {
        auto text = std::make_shared<Hashtable>(Hashtable{{"text", "HINT_LIGHTS"},
                                                          {"textSize", Vector2(120, 40)},
                                                          {"textPosition", Vector2(x, 0)},
                                                          {"fontSize", "16"},
                                                          {"textAlign", align}});
        if (color != nullptr) {
            text->Set("color", color);
        }
        return text;
    }

    static std::shared_ptr<Hashtable> Hint(const std::string& clipType, const std::string& id, Vector2 at) {
        auto config = Config({{"type", "hint"},
                              {"clipType", clipType},
                              {"viewType", "McLightsHintView"},
                              {"scale", Vector2(1, 1)},
                              {"id", id}});
        config->Set("textData", Text("right", -70));
        config->Set("textData0", Text("left", 70, "16711680"));
        return Item(config, at);
    }

    std::vector<Gfx::Bitmap> Play(int chapter) {
        LoadHero(OnFloor(3),
                 {DragBlockItem("DragableBodyClip", "block", BlockAt, 0.5f),
                  Hint("FadeHint", "plain", PlainAt), Hint("RelsHint", "rails", RailsAt)},
                 true, std::nullopt, chapter);
        auto plain = [this] { return Shot(PlainAt, 600, 110); };
        auto rails = [this] { return Shot(RailsAt, 600, 110); };
        std::vector<Gfx::Bitmap> frames;
        // The hints are armed at the first update and show 2 s later, fading in over 2 s.
        harness.Step(180);
        frames.push_back(plain());
        harness.Step(120);
        frames.push_back(plain());
        frames.push_back(rails());
        harness.TouchDown(1, BlockAt);
        harness.Step(15);
        harness.TouchUp(1);
        frames.push_back(rails());
        harness.Step(135);
        frames.push_back(plain());
        Game().SoftRestart();
        harness.Step(60 * 5);
        frames.push_back(plain());
        frames.push_back(rails());
        return frames;
    }
};

TEST_F(HintsLooksTest, EachLookShowsItsHintsFadingInAndOut) {
    for (int chapter = 0; chapter < Testing::LookCount; ++chapter) {
        SCOPED_TRACE(chapter);
        EXPECT_TRUE(LooksAsApproved(Play(chapter), "hints", chapter, "tests/gameplay/hints/golden"));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
