/*
 * Reads the sample level file for every aspect folder and level number, and gathers the item types
 * and body-clip class names the levels use. It then checks that every processor type the builder
 * registers and every class in the body-clip factory's table appears in at least one sample level.
 * Collect fills one shared Named across all files, and Missing compares each table against it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "content/LevelTable.h"
#include "content/config/AspectRatio.h"
#include "content/level/LevelXmlReader.h"
#include "content/level/LevelsCache.h"
#include "gameplay/factory/BodyClipFactory.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay {
namespace {

using Testing::GameplayFixture;

// What the sample levels of every aspect folder name, item by item: the builder's item types and
// the body-clip class names.
struct Named {
    std::set<std::string> Types;
    std::set<std::string> Classes;
};

// Every top-level item must hold a "children" list, and each child a "config" with a text "type".
// An ASSERT here fails the test but returns only from Collect, so the rest of that level is
// skipped.
void Collect(const Content::Level& level, Named& named) {
    for (const Content::Value& entry : *level.Items) {
        auto children = entry.AsHashtable()->GetObject("children", true).As<List>();
        ASSERT_NE(children, nullptr);
        for (const Content::Value& child : *children) {
            auto config = child.AsHashtable()->GetObject("config", true).AsHashtable();
            ASSERT_NE(config, nullptr);
            const Content::Value type = config->GetObject("type", true);
            ASSERT_NE(type.Text(), nullptr);
            named.Types.insert(*type.Text());
            // A child without a clip type adds only its item type.
            if (std::optional<std::string> clipType = LevelBuilderBase::GetClipType(*config)) {
                named.Classes.insert(*clipType);
            }
        }
    }
}

// The names of the table that the levels never name, comma-separated.
std::string Missing(const std::set<std::string>& table, const std::set<std::string>& named) {
    std::string missing;
    for (const std::string& name : table) {
        if (named.count(name) == 0) {
            // Names come out in the set's sorted order, so a table {a, b, c} against named {b}
            // gives "a, c".
            missing += (missing.empty() ? "" : ", ") + name;
        }
    }
    return missing;
}

class SampleLevelCoverageTest : public GameplayFixture {};

TEST_F(SampleLevelCoverageTest, EveryItemTypeAndClassAppearsInTheSampleLevels) {
    Named named;
    int files = 0;
    const std::string root = ::Velvane::Testing::BuiltContentFolder() + "/Assets/Content";
    for (const Content::AspectRatio& aspect : Content::AspectRatio::Aspects()) {
        for (int number : Content::LevelTable::LevelFileNumbers()) {
            const std::string path =
                Content::LevelsCache::LevelPath(root, aspect.Name, Content::LevelsCache::LevelName(number));
            SCOPED_TRACE(path);
            std::ifstream stream(path, std::ios::binary);
            ASSERT_TRUE(stream) << "missing";
            // An ASSERT inside Collect still leaves ++files to run for that path.
            Collect(*Content::LevelXmlReader::Read(stream, path), named);
            ++files;
        }
    }
    EXPECT_EQ(files, static_cast<int>(Content::AspectRatio::Aspects().size() *
                                      Content::LevelTable::LevelFileNumbers().size()));

    // The builder's processors and the factory's table, as the game has them.
    Load({});
    std::set<std::string> types;
    for (const auto& processor : Builder().Processors()) {
        types.insert(processor->Type());
    }
    std::set<std::string> classes;
    for (const BodyClipFactory::Entry& entry : BodyClipFactory::Table()) {
        classes.insert(std::string(entry.Name));
    }
    // Pinning the count makes any class added to or dropped from the factory show up here.
    EXPECT_EQ(classes.size(), 51u);  // every class name the factory knows
    EXPECT_EQ(Missing(types, named.Types), "") << "item types no sample level uses";
    EXPECT_EQ(Missing(classes, named.Classes), "") << "classes no sample level uses";
}

}  // namespace
}  // namespace Velvane::Gameplay
