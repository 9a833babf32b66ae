/*
 * Loads the showcase level and checks that it builds the expected stone, sticky, kaktus and leaf
 * clips, and that no trace line names any of those four clip types. After 600 steps, the sticky
 * clip must track the dynamic stone at its offset, and that stone must have moved. ClipsOf filters
 * the builder's clips by their exact type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gameplay/objects/KaktusBodyClip.h"
#include "gameplay/objects/LeafBodyClip.h"
#include "gameplay/objects/StickyBodyClip.h"
#include "gameplay/objects/StoneBodyClip.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay {
namespace {

using Testing::GameplayFixture;

class PropsShowcaseTest : public GameplayFixture {
protected:
    VelvaneGame& LoadShowcase() {
        return harness.LoadFile(::Velvane::Testing::BuiltContentFolder() +
                                "/Assets/Content/Levels/16X9/level305iPhone.xml");
    }

    template <class T>
    std::vector<T*> ClipsOf() {
        std::vector<T*> found;
        for (const auto& clip : Builder().Clips()) {
            // The typeid comparison drops subclasses of T, so each count covers clips of exactly
            // type T.
            if (auto* typed = dynamic_cast<T*>(clip.get()); typed != nullptr && typeid(*typed) == typeid(T)) {
                found.push_back(typed);
            }
        }
        return found;
    }
};

TEST_F(PropsShowcaseTest, TheShowcaseBuildsEveryPropAndTheFlowerRidesTheRollingStone) {
    VelvaneGame& game = LoadShowcase();
    EXPECT_EQ(game.ChapterIndex(), Content::Effects::IPlayScreen::ValentineChapterIndex);
    for (const std::string& line : trace) {
        for (const char* name : {"StoneBodyClip", "StickyBodyClip", "KaktusBodyClip", "LeafBodyClip"}) {
            EXPECT_EQ(line.find(name), std::string::npos) << line;
        }
    }
    const auto stones = ClipsOf<StoneBodyClip>();
    const auto flowers = ClipsOf<StickyBodyClip>();
    ASSERT_EQ(stones.size(), 2u);
    ASSERT_EQ(flowers.size(), 1u);
    EXPECT_EQ(ClipsOf<KaktusBodyClip>().size(), 1u);
    const auto leaves = ClipsOf<LeafBodyClip>();
    ASSERT_EQ(leaves.size(), 2u);

    // Of the two stones, whichever has a dynamic body is taken as the rolling one.
    StoneBodyClip* pebble = stones[0]->Body().Type() == b2_dynamicBody ? stones[0] : stones[1];
    StickyBodyClip* flower = flowers[0];
    const Vector2 start = pebble->Body().Position();
    harness.Step(600);
    EXPECT_EQ(flower->FollowedBody(), pebble->Body());
    // This is an exact equality: the sticky clip's position equals the stone's position plus the
    // offset, with no tolerance.
    EXPECT_EQ(flower->Body().Position(), pebble->Body().Position() + flower->Offset());
    EXPECT_NE(pebble->Body().Position(), start);  // it rolled
    // The first leaf sways about its -20 degrees, the second stands still.
    EXPECT_NE(leaves[0]->Sway().From(), 0);
    EXPECT_EQ(leaves[1]->Sway().From(), 0);
}

}  // namespace
}  // namespace Velvane::Gameplay
