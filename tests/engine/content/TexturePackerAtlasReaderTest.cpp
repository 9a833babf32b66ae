/*
 * Tests the reader that turns TexturePacker JSON atlases into sprite and movie clip records.
 * AtlasRead reads text as one fixed atlas and records every texture path its loader callback is
 * asked for. Describe flattens each record into one line, so a whole result can be compared in a
 * single assertion. The cases cover fixture order, the array form against the hash form, how the
 * data scale is derived, every validation error, strict JSON parsing, numbered frame names and
 * zero-sized trims.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/TexturePackerAtlasReader.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Content {
namespace {

using Velvane::Testing::FakeTexture;
using Velvane::Testing::ThrowsWithMessage;
using Velvane::Testing::ContentTests::ReadFixture;

// Reads atlas text as the folder "menu" from "menu/menu.json", counting texture requests.
struct AtlasRead {
    // Each call parses the text from a fresh stream with folder "menu", root "Graphics" and file
    // name "menu/menu.json". The loader lambda appends each requested path and hands back the same
    // Texture every time, so a test can count requests and check that every record shares that one
    // object.
    std::vector<Resource> Read(const std::string& text, float scale = 1, const ViewSettings& views = {}) {
        std::istringstream stream(text);
        return TexturePackerAtlasReader::Read(
            stream, "menu", scale, "Graphics",
            [this](const std::string& path) {
                TexturePaths.push_back(path);
                return Texture;
            },
            views, "menu/menu.json");
    }

    // Compared by pointer identity, not by contents, when checking which texture the records hold.
    std::shared_ptr<FakeTexture> Texture = std::make_shared<FakeTexture>(32, 16);
    std::vector<std::string> TexturePaths;
};

// Floats print through the engine's own formatter, so the expected text ("0.6666667", "-0") must
// match what Numbers::FormatFloat produces.
std::string F(float value) {
    return Numbers::FormatFloat(value);
}

// Renders a rectangle as "X,Y WxH", for example "16,0 8x6".
std::string Describe(const Rectangle& r) {
    return std::to_string(r.X) + "," + std::to_string(r.Y) + " " + std::to_string(r.Width) + "x" +
           std::to_string(r.Height);
}

// Everything a record holds, as one line, so whole results compare at once.
std::string Describe(const Resource& resource) {
    // TextureDataOf gives the part both record kinds share: name, texture path, scale, config and
    // texture.
    auto data = TextureDataOf(resource);
    std::string text = std::string(ToString(KindOf(resource))) + " " + data->Name +
                       " path=" + data->TexturePath + " scale=" + F(data->Scale) +
                       " config=" + (data->Config ? "yes" : "none");
    // Sprites add anchor and rectangle. Any other record is read as a movie clip, and std::get
    // throws bad_variant_access if it is neither kind.
    if (auto sprite = std::get_if<std::shared_ptr<Visual::SpriteData>>(&resource)) {
        text += " anchor=" + F((*sprite)->Anchor.X) + "," + F((*sprite)->Anchor.Y) +
                " rect=" + Describe((*sprite)->Rect);
    } else {
        auto clip = std::get<std::shared_ptr<Visual::MovieClipData>>(resource);
        text += " anchor=" + F(clip->Anchor.X) + "," + F(clip->Anchor.Y) +
                " source=" + F(clip->SourceSize.X) + "x" + F(clip->SourceSize.Y);
        // Frames print in the clip's own order, so the comparison also checks the frame order the
        // reader chose.
        for (const auto& frame : clip->Frames) {
            text += " [" + F(frame.Offset.X) + "," + F(frame.Offset.Y) + " " + Describe(frame.Rect) + "]";
        }
    }
    return text;
}

// Keeps the reader's order, so the equality check also covers the order of the records.
std::vector<std::string> DescribeAll(const std::vector<Resource>& resources) {
    std::vector<std::string> lines;
    for (const auto& resource : resources) {
        lines.push_back(Describe(resource));
    }
    return lines;
}

TEST(TexturePackerAtlasReaderTest, ReadsSpritesTrimmedSpritesAndClipsInFileOrder) {
    AtlasRead atlas;
    auto clickable =
        std::make_shared<Collections::StringDictionary>(Collections::StringDictionary{{"clickable", "true"}});
    // Both names share one dictionary. "Unused" matches no frame in the atlas and must add no
    // record.
    ViewSettings views{{"Badge", clickable}, {"Unused", clickable}};
    std::vector<Resource> resources = atlas.Read(ReadFixture("Graphics/menu/menu.json"), 1, views);

    // The Blink offsets are the negated trim over the source size: a trim of (1, 2) in an 8x8
    // source gives -1/8 = -0.125 and -2/8 = -0.25.
    EXPECT_EQ(
        DescribeAll(resources),
        (std::vector<std::string>{
            "SpriteData menu/Play path=Graphics/menu/menu scale=1 config=none anchor=0.5,0.5 rect=0,0 16x8",
            // Frames 1, 2, 10 by number; an empty frame keeps offset 0; frame 2 is trimmed by (1, 2).
            "MovieClipData menu/Blink path=Graphics/menu/menu scale=1 config=none anchor=0.5,0.25 source=8x8 "
            "[-0,-0 0,8 8x8] [-0.125,-0.25 8,8 6x4] [0,0 0,0 0x0]",
            // Source 10x10 trimmed to 8x6 at (2, 1): the pivot moves onto the trimmed rectangle.
            "SpriteData menu/Star path=Graphics/menu/menu scale=1 config=none anchor=0.375,0.6666667 "
            "rect=16,0 8x6",
            "SpriteData menu/Badge path=Graphics/menu/menu scale=1 config=yes anchor=0,1 rect=24,0 8x8",
        }));
    // Four records, but only one texture request for the whole atlas.
    EXPECT_EQ(atlas.TexturePaths, std::vector<std::string>{"Graphics/menu/menu"});
    for (const auto& resource : resources) {
        // Every record must hold the exact object the loader returned.
        EXPECT_EQ(TextureDataOf(resource)->Texture, atlas.Texture);
    }
    // resources[3] is Badge. Its Config is compared as a pointer, so the record holds the
    // dictionary it was given.
    EXPECT_EQ(TextureDataOf(resources[3])->Config, clickable) << "the folder's settings of the item name";
}

// Rebuilds the fixture in array form. Each hash entry becomes an array element, with its key moved
// into "filename". ordered_json keeps the key order, so the frames stay in file order, and the
// described results must match line for line.
TEST(TexturePackerAtlasReaderTest, TheArrayFormGivesTheSameResultsAsTheHashForm) {
    std::string hash = ReadFixture("Graphics/menu/menu.json");
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(hash);
    nlohmann::ordered_json frames = nlohmann::ordered_json::array();
    for (auto& [fileName, frame] : document["frames"].items()) {
        nlohmann::ordered_json element = frame;
        element["filename"] = fileName;
        frames.push_back(element);
    }
    document["frames"] = frames;

    AtlasRead fromHash;
    AtlasRead fromArray;
    EXPECT_EQ(DescribeAll(fromArray.Read(document.dump(2))), DescribeAll(fromHash.Read(hash)));
}

// The data scale is the requested scale divided by meta.scale. For example, requested 1 over "0.5"
// gives 2, and 0.5 over 2 gives 0.25. A string scale may be padded, written with an exponent or
// signed with a plus.
TEST(TexturePackerAtlasReaderTest, DataScaleIsTheRequestedScaleOverTheAtlasScale) {
    struct Case {
        const char* scale;
        float requested;
        float dataScale;
    } cases[] = {
        {"\"0.5\"", 1, 2},     {"0.5", 1, 2},      {"\" 5e-1 \"", 1, 2},
        {"\"+0.5\"", 0.5f, 1}, {"2", 0.5f, 0.25f}, {"1", 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        AtlasRead atlas;
        auto resources = atlas.Read(std::string(R"({"meta": {"image": "a.png", "scale": )") + c.scale +
                                        R"(}, "frames": {"A": {"frame": {"x": 0, "y": 0, "w": 1, "h": 1}}}})",
                                    c.requested);
        ASSERT_EQ(resources.size(), 1u);
        // An exact comparison is fine here, because every expected value is a power of two and so
        // is exact as a float.
        EXPECT_EQ(TextureDataOf(resources[0])->Scale, c.dataScale);
    }
    // With no meta.scale, the atlas counts as scale 1 and the data scale equals the requested one.
    AtlasRead noScale;
    auto resources = noScale.Read(R"({"meta": {"image": "dir/sub/a.b.png"}, "frames": [{"filename": "A",
        "frame": {"x": 0, "y": 0, "w": 1, "h": 1}, "rotated": false}]})",
                                  0.5f);
    EXPECT_EQ(TextureDataOf(resources[0])->Scale, 0.5f);
    // The directories in meta.image are dropped, and only the last extension is removed, so
    // "dir/sub/a.b.png" gives "a.b" under "Graphics/menu".
    EXPECT_EQ(TextureDataOf(resources[0])->TexturePath, "Graphics/menu/a.b")
        << "only the image's file name counts";
}

// An empty frames block, in either form, gives no records and never calls the loader.
TEST(TexturePackerAtlasReaderTest, AnAtlasWithoutFramesLoadsNoTexture) {
    AtlasRead atlas;
    EXPECT_TRUE(atlas.Read(R"({"meta": {"image": "menu.png"}, "frames": {}})").empty());
    EXPECT_TRUE(atlas.Read(R"({"meta": {"image": "menu.png"}, "frames": []})").empty());
    EXPECT_TRUE(atlas.TexturePaths.empty());
}

// Wraps a frames value in the smallest meta the reader accepts.
std::string Atlas(const std::string& frames) {
    return R"({"meta": {"image": "menu.png"}, "frames": )" + frames + "}";
}

// A valid 4x4 rectangle at the origin, spliced into cases that need a well-formed frame.
const std::string kRect = R"("frame": {"x": 0, "y": 0, "w": 4, "h": 4})";

// Each case must throw InvalidDataException with the atlas name in front of the listed text,
// before any texture is loaded. The cases show the reader's rules. Frame names are compared
// without extension and ignoring case ("A.png" against "A.PNG"). Frame numbers are compared by
// value ("Run/1" against "Run/0001") and must fit in an int. Coordinates must be integers in int
// range. Pivots must be numbers a float can hold. All frames of one clip must share a pivot and a
// sourceSize. A name cannot be both a sprite and a clip.
TEST(TexturePackerAtlasReaderTest, EveryFaultIsAnInvalidDataErrorNamingTheAtlas) {
    struct Case {
        std::string json;
        std::string message;
    } cases[] = {
        {R"({"frames": {}})", ": the atlas has no meta.image."},
        {R"([])", ": the atlas has no meta.image."},
        {R"({"meta": {"image": 5}, "frames": {}})", ": the atlas has no meta.image."},
        {R"({"meta": {"image": "a.png", "scale": 0}, "frames": {}})",
         ": meta.scale must be a positive number."},
        {R"({"meta": {"image": "a.png", "scale": -1}, "frames": {}})",
         ": meta.scale must be a positive number."},
        {R"({"meta": {"image": "a.png", "scale": "half"}, "frames": {}})",
         ": meta.scale must be a positive number."},
        {R"({"meta": {"image": "a.png", "scale": "1,5"}, "frames": {}})",
         ": meta.scale must be a positive number."},
        {R"({"meta": {"image": "a.png", "scale": "NaN"}, "frames": {}})",
         ": meta.scale must be a positive number."},
        {R"({"meta": {"image": "a.png", "scale": "Infinity"}, "frames": {}})",
         ": meta.scale must be a positive number."},
        {R"({"meta": {"image": "a.png", "scale": 1e39}, "frames": {}})",
         ": meta.scale must be a positive number."},
        {R"({"meta": {"image": "a.png", "scale": true}, "frames": {}})",
         ": meta.scale must be a positive number."},
        {R"({"meta": {"image": "a.png"}})", ": the atlas has no frames block."},
        {Atlas("5"), ": frames is neither an array nor an object."},
        {Atlas(R"([{)" + kRect + "}]"), ": a frame has no filename."},
        {Atlas(R"([{"filename": 7, )" + kRect + "}]"), ": a frame has no filename."},
        {Atlas(R"([5])"), ": a frame has no filename."},
        {Atlas(R"({"A.png": {"rotated": true, )" + kRect + "}}"),
         ": frame \"A\" is rotated; turn rotation off in TexturePacker."},
        {Atlas(R"({"A.png": {}})"), ": frame \"A\" has no frame rectangle."},
        {Atlas(R"({"A.png": 5})"), ": frame \"A\" has no frame rectangle."},
        {Atlas(R"({"A": {"frame": [0, 0, 4, 4]}})"), ": frame \"A\" has no frame rectangle."},
        {Atlas(R"({"A": {"frame": {"x": 0, "y": 0, "w": "4", "h": 4}}})"),
         ": frame \"A\" has a missing or malformed w."},
        {Atlas(R"({"A": {"frame": {"x": 0.5, "y": 0, "w": 4, "h": 4}}})"),
         ": frame \"A\" has a missing or malformed x."},
        {Atlas(R"({"A": {"frame": {"x": 0, "y": 2147483648, "w": 4, "h": 4}}})"),
         ": frame \"A\" has a missing or malformed y."},
        {Atlas(R"({"A": {"frame": {"x": 0, "y": 0, "w": 4}}})"),
         ": frame \"A\" has a missing or malformed h."},
        {Atlas(R"({"A": {)" + kRect + R"(, "spriteSourceSize": 5}})"),
         ": frame \"A\" has a missing or malformed x."},
        {Atlas(R"({"A": {)" + kRect + R"(, "sourceSize": {"w": 4, "h": null}}})"),
         ": frame \"A\" has a missing or malformed h."},
        {Atlas(R"({"A": {)" + kRect + R"(, "pivot": {"x": "0.5", "y": 0.5}}})"),
         ": frame \"A\" has a missing or malformed pivot x."},
        {Atlas(R"({"A": {)" + kRect + R"(, "pivot": {"x": 0.5}}})"),
         ": frame \"A\" has a missing or malformed pivot y."},
        {Atlas(R"({"A": {)" + kRect + R"(, "pivot": {"x": 0.5, "y": 1e300}}})"),
         ": frame \"A\" has a missing or malformed pivot y."},
        // Repeated names are reported by the file name as written.
        {Atlas(R"({"A.png": {)" + kRect + R"(}, "A": {)" + kRect + "}}"),
         ": frame \"A\" appears more than once."},
        {Atlas(R"({"A.png": {)" + kRect + R"(}, "A.PNG": {)" + kRect + "}}"),
         ": frame \"A.PNG\" appears more than once."},
        {Atlas(R"({"A.png": {)" + kRect + R"(}, "A.png": {)" + kRect + "}}"),
         ": frame \"A.png\" appears more than once."},
        {Atlas(R"({"Run/1": {)" + kRect + R"(}, "Run/0001": {)" + kRect + "}}"),
         ": frame \"Run/0001\" appears more than once."},
        {Atlas(R"({"Run": {)" + kRect + R"(}, "Run/0001.png": {)" + kRect + "}}"),
         ": frame \"Run/0001.png\" is both a sprite and a movie clip."},
        {Atlas(R"({"Run/0001": {)" + kRect + R"(}, "Run.png": {)" + kRect + "}}"),
         ": frame \"Run.png\" is both a sprite and a movie clip."},
        {Atlas(R"({"Run/": {)" + kRect + "}}"), ": frame \"Run/\" is not Name or Name/NNNN."},
        {Atlas(R"({"/0001": {)" + kRect + "}}"), ": frame \"/0001\" is not Name or Name/NNNN."},
        {Atlas(R"({"Run/00a1": {)" + kRect + "}}"), ": frame \"Run/00a1\" is not Name or Name/NNNN."},
        {Atlas(R"({"Run/+1": {)" + kRect + "}}"), ": frame \"Run/+1\" is not Name or Name/NNNN."},
        {Atlas(R"({"Run/ 1": {)" + kRect + "}}"), ": frame \"Run/ 1\" is not Name or Name/NNNN."},
        {Atlas(R"({"Run/1/2": {)" + kRect + "}}"), ": frame \"Run/1/2\" is not Name or Name/NNNN."},
        {Atlas(R"({"Run/2147483648": {)" + kRect + "}}"),
         ": frame \"Run/2147483648\" is not Name or Name/NNNN."},
        {Atlas(R"({"Run/0002": {)" + kRect + R"(, "pivot": {"x": 0.5, "y": 0.5}}, "Run/0001": {)" + kRect +
               R"(, "pivot": {"x": 0, "y": 0}}})"),
         ": frame \"Run/0002\" has a different pivot from the clip's other frames."},
        {Atlas(R"({"Run/0001": {)" + kRect + R"(}, "Run/0002": {)" + kRect +
               R"(, "sourceSize": {"w": 5, "h": 4}}})"),
         ": frame \"Run/0002\" has a different sourceSize from the clip's other frames."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        AtlasRead atlas;
        // The expected message is the atlas file name followed directly by the case's text, which
        // starts with ": ".
        EXPECT_TRUE(ThrowsWithMessage<InvalidDataException>([&] { atlas.Read(c.json); },
                                                            "menu/menu.json" + c.message));
        // Validation has to finish before the loader is called, so even a late fault, such as a
        // repeated name, requests no texture.
        EXPECT_TRUE(atlas.TexturePaths.empty()) << "a faulty atlas loads no texture";
    }
}

// Malformed text must surface as the reader's own InvalidDataException prefixed with the atlas
// name. This covers empty text, a truncated document, comments, trailing commas, extra content
// after the document, a raw byte in a string and 100000 levels of nesting.
TEST(TexturePackerAtlasReaderTest, JsonIsStrictAndItsErrorsNameTheAtlas) {
    std::string good = Atlas(R"({"A": {)" + kRect + "}}");
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string cases[] = {
        "",
        "{",
        R"({"meta": {"image": "a.png"}, /* note */ "frames": {}})",
        R"({"meta": {"image": "a.png"}, "frames": {},})",
        R"({"meta": {"image": "a.png"}, "frames": [1, 2,]})",
        good + " {}",
        "{\"meta\": {\"image\": \"a\xff.png\"}, \"frames\": {}}",
        deep,
    };
    for (const auto& json : cases) {
        // Trace only the first 60 characters, so the deep case does not flood the output.
        SCOPED_TRACE(json.substr(0, 60));
        AtlasRead atlas;
        try {
            atlas.Read(json);
            // Reached only if Read returned. An exception of any other type escapes the catch and
            // fails the test on its own.
            ADD_FAILURE() << "nothing was thrown";
        } catch (const InvalidDataException& failure) {
            // rfind with position 0 returns 0 only when the message starts with the prefix.
            EXPECT_EQ(std::string(failure.what()).rfind("menu/menu.json: ", 0), 0u) << failure.what();
        }
    }
    AtlasRead withBom;
    // Text with these three leading bytes in front still parses, giving the one frame of good.
    EXPECT_EQ(withBom.Read("\xEF\xBB\xBF" + good).size(), 1u);
}

// "Run/00000000000000000003" has twenty digits but is read as frame 3, and "Run/2.png" loses its
// extension, so both frames form one clip. Frames are sorted by number, not by file order, so x =
// 4 (frame 2) comes first. "rotated": "yes" is accepted, so only true is refused.
TEST(TexturePackerAtlasReaderTest, AnyNumberOfDigitsAndRotatedFalseAreAccepted) {
    AtlasRead atlas;
    auto resources = atlas.Read(Atlas(R"({"Run/00000000000000000003": {)" + kRect + R"(, "rotated": false},
        "Run/2.png": {"frame": {"x": 4, "y": 0, "w": 4, "h": 4}, "rotated": "yes"}})"));
    ASSERT_EQ(resources.size(), 1u);
    auto clip = ResourceAs<Visual::MovieClipData>(resources[0]);
    ASSERT_EQ(clip->Frames.size(), 2u);
    EXPECT_EQ(clip->Frames[0].Rect.X, 4) << "frame 2 before frame 3";
}

// Dot's 0x0 trimmed frame keeps its pivot (0.25, 0.75) as its anchor. Gap/1's 0x0 source size
// gives offset 0 instead of a division by zero. A single numbered frame still makes a clip.
TEST(TexturePackerAtlasReaderTest, AZeroSizedTrimmedFrameKeepsItsPivotRatherThanDividingByZero) {
    AtlasRead atlas;
    auto resources = atlas.Read(Atlas(R"({"Dot": {"frame": {"x": 0, "y": 0, "w": 0, "h": 0},
        "spriteSourceSize": {"x": 3, "y": 3}, "sourceSize": {"w": 8, "h": 8}, "pivot": {"x": 0.25, "y": 0.75}},
        "Gap/1": {"frame": {"x": 1, "y": 1, "w": 2, "h": 2}, "spriteSourceSize": {"x": 1, "y": 1},
        "sourceSize": {"w": 0, "h": 0}}})"));
    auto sprite = ResourceAs<Visual::SpriteData>(resources[0]);
    EXPECT_EQ(sprite->Anchor.X, 0.25f);
    EXPECT_EQ(sprite->Anchor.Y, 0.75f);
    auto clip = ResourceAs<Visual::MovieClipData>(resources[1]);
    EXPECT_EQ(clip->Frames[0].Offset.X, 0.0f);
    EXPECT_EQ(clip->Frames[0].Offset.Y, 0.0f);
}

}  // namespace
}  // namespace Pelmora2D::Content
