/*
 * Tests FontRegistry::Load, which reads "<folder>/fonts.json" through a file loader, takes the
 * first entry whose name matches the language ignoring case (or else the "default" entry), checks
 * that entry's "file" and optional "scale", and builds the face from the named file through a
 * factory. The fixture keeps the files in memory. Each test rewrites fonts.json and then checks
 * the chosen file, scale and face bytes, or the exact error. Further tests cover loader and
 * factory failures passing through, null-argument checks, disposing the face once, and how
 * GetEmSize relates line height to FreeType's own ascent and descent.
 */
#include <gtest/gtest.h>

#include "engine/visual/text/FontRegistry.h"
#include "tests/engine/visual/text/TextFixtures.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Visual::Text {
namespace {

using Pelmora2D::Testing::MemoryFileLoader;
using Testing::TestFace;
using Testing::TestFaceFactory;
using Velvane::Testing::ThrowsWithMessage;

class FontRegistryTest : public ::testing::Test {
protected:
    // Each font file holds a distinct one-letter content, so the bytes held by the resulting
    // TestFace show which file was loaded.
    FontRegistryTest() {
        files.files["fonts/a.ttf"] = "A";
        files.files["fonts/b.ttf"] = "B";
        files.files["fonts/c.ttf"] = "C";
        files.files["fonts/sub/d.ttf"] = "D";
    }

    std::unique_ptr<FontRegistry> Load(std::string_view language) {
        return FontRegistry::Load(&files, "fonts", language, TestFaceFactory());
    }

    MemoryFileLoader files;
};

TEST_F(FontRegistryTest, PicksTheLanguageIgnoringCaseOrTheDefaultEntry) {
    struct Case {
        const char* registry;
        const char* language;
        const char* file;
        float scale;
    };
    const Case cases[] = {
        {R"({"default": {"file": "a.ttf"}, "ru": {"file": "b.ttf", "scale": 1.25}})", "ru", "b.ttf", 1.25f},
        {R"({"default": {"file": "a.ttf"}, "ru": {"file": "b.ttf", "scale": 1.25}})", "RU", "b.ttf", 1.25f},
        {R"({"default": {"file": "a.ttf"}, "ru": {"file": "b.ttf", "scale": 1.25}})", "en", "a.ttf", 1},
        {R"({"default": {"file": "a.ttf"}, "ru": {"file": "b.ttf", "scale": 1.25}})", "", "a.ttf", 1},
        // A lone "Default" serves every language.
        {R"({"Default": {"file": "a.ttf", "scale": 2}})", "de", "a.ttf", 2},
        {R"({"Default": {"file": "a.ttf", "scale": 2}})", "", "a.ttf", 2},
        // The first member that matches, in file order, also among repeated names.
        {R"({"EN": {"file": "b.ttf"}, "en": {"file": "c.ttf"}, "default": {"file": "a.ttf"}})", "en", "b.ttf",
         1},
        {R"({"en": {"file": "b.ttf"}, "en": {"file": "c.ttf"}, "default": {"file": "a.ttf"}})", "en", "b.ttf",
         1},
        {R"({"default": {"file": "b.ttf"}, "DEFAULT": {"file": "c.ttf"}})", "fr", "b.ttf", 1},
        // Other members are ignored; the file may lie in a subfolder; whole-number scales count.
        {R"({"note": 1, "default": {"file": "sub/d.ttf", "scale": 3, "weight": "bold"}})", "en", "sub/d.ttf",
         3},
        // An entry that is not chosen is not checked.
        {R"({"default": {"file": "a.ttf"}, "de": 5})", "en", "a.ttf", 1},
    };
    // Every case overwrites the same fonts.json and loads a fresh registry, so no case sees
    // another's registry.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.registry) + " / " + c.language);
        files.files["fonts/fonts.json"] = c.registry;
        std::unique_ptr<FontRegistry> registry = Load(c.language);
        EXPECT_EQ(registry->FontFileName(), c.file);
        // An entry without "scale" gives 1, as the cases that omit it expect.
        EXPECT_EQ(registry->Scale(), c.scale);
        auto* face = dynamic_cast<TestFace*>(registry->Face().get());
        ASSERT_NE(face, nullptr);
        // Comparing bytes proves that the chosen entry's file, resolved under "fonts/", is what
        // reached the factory.
        EXPECT_EQ(face->Bytes, files.files.at("fonts/" + std::string(c.file)));
    }
}

// Each message starts with the registry path "fonts/fonts.json" and quotes the entry name as
// written in the file ("Default", "De"), not in lower case. Missing and blank "file" values fail,
// including Unicode spaces, non-strings, null and the key "File", because key names inside an
// entry are case-sensitive. A "scale" fails unless it is a number that becomes a finite float
// above 0.
TEST_F(FontRegistryTest, MalformedRegistriesNameTheRegistryAndTheEntry) {
    struct Case {
        const char* registry;
        const char* language;
        const char* message;
    };
    const Case cases[] = {
        {"[]", "en", "fonts/fonts.json must be a JSON object."},
        {R"("fonts")", "en", "fonts/fonts.json must be a JSON object."},
        {R"({"en": {"file": "a.ttf"}})", "de", R"(fonts/fonts.json has no "default" entry.)"},
        {R"({"en": {"file": "a.ttf"}})", "", R"(fonts/fonts.json has no "default" entry.)"},
        {R"({"default": []})", "en", R"(fonts/fonts.json entry "default" must be an object.)"},
        {R"({"Default": 5})", "en", R"(fonts/fonts.json entry "Default" must be an object.)"},
        {R"({"default": {}})", "en", R"(fonts/fonts.json entry "default" needs a "file" name.)"},
        {R"({"default": {"file": ""}})", "en", R"(fonts/fonts.json entry "default" needs a "file" name.)"},
        {R"({"default": {"file": " \t\n"}})", "en",
         R"(fonts/fonts.json entry "default" needs a "file" name.)"},
        {R"({"default": {"file": "\u00a0\u3000"}})", "en",
         R"(fonts/fonts.json entry "default" needs a "file" name.)"},
        {R"({"default": {"file": 5}})", "en", R"(fonts/fonts.json entry "default" needs a "file" name.)"},
        {R"({"default": {"file": null}})", "en", R"(fonts/fonts.json entry "default" needs a "file" name.)"},
        {R"({"default": {"File": "a.ttf"}})", "en",
         R"(fonts/fonts.json entry "default" needs a "file" name.)"},
        // The language's own entry is checked, not the default.
        {R"({"default": {"file": "a.ttf"}, "De": {"file": "b.ttf", "scale": 0}})", "de",
         R"(fonts/fonts.json entry "De" needs a positive "scale".)"},
        {R"({"default": {"file": "a.ttf", "scale": -1}})", "en",
         R"(fonts/fonts.json entry "default" needs a positive "scale".)"},
        {R"({"default": {"file": "a.ttf", "scale": "1"}})", "en",
         R"(fonts/fonts.json entry "default" needs a positive "scale".)"},
        {R"({"default": {"file": "a.ttf", "scale": null}})", "en",
         R"(fonts/fonts.json entry "default" needs a positive "scale".)"},
        {R"({"default": {"file": "a.ttf", "scale": true}})", "en",
         R"(fonts/fonts.json entry "default" needs a positive "scale".)"},
        // Beyond the float range, and below its smallest value: not a finite float above 0.
        {R"({"default": {"file": "a.ttf", "scale": 1e39}})", "en",
         R"(fonts/fonts.json entry "default" needs a positive "scale".)"},
        {R"({"default": {"file": "a.ttf", "scale": 1e-50}})", "en",
         R"(fonts/fonts.json entry "default" needs a positive "scale".)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registry);
        files.files["fonts/fonts.json"] = c.registry;
        // Each case must raise InvalidDataException with exactly the listed message.
        EXPECT_TRUE(ThrowsWithMessage<InvalidDataException>([&] { Load(c.language); }, c.message));
    }
}

// A trailing comma, a comment, empty text and text after the object are all rejected. Only the
// message prefix is fixed; rfind(prefix, 0) == 0 is a starts-with test, so the parser's own detail
// may follow.
TEST_F(FontRegistryTest, JsonSyntaxErrorsAreInvalidDataNamingTheRegistry) {
    for (const char* text :
         {R"({"default": {"file": "a.ttf"},})", "// fonts\n{\"default\": {\"file\": \"a.ttf\"}}", "",
          R"({"default": {"file": "a.ttf"}} x)"}) {
        SCOPED_TRACE(text);
        files.files["fonts/fonts.json"] = text;
        try {
            Load("en");
            ADD_FAILURE() << "nothing was thrown";
        } catch (const InvalidDataException& e) {
            EXPECT_EQ(std::string(e.what()).rfind("fonts/fonts.json is not valid JSON: ", 0), 0u) << e.what();
        }
    }
}

// The loader's FileNotFoundException passes through with the full path, first for the missing
// registry and then for a font named by a valid registry, resolved as "fonts/missing.ttf".
TEST_F(FontRegistryTest, MissingFilesAreTheLoadersFailures) {
    EXPECT_TRUE(ThrowsWithMessage<FileNotFoundException>([&] { Load("en"); }, "fonts/fonts.json"));
    files.files["fonts/fonts.json"] = R"({"default": {"file": "missing.ttf"}})";
    EXPECT_TRUE(ThrowsWithMessage<FileNotFoundException>([&] { Load("en"); }, "fonts/missing.ttf"));
}

// An exception from the factory reaches the caller unchanged, while a factory that returns a null
// face makes Load throw InvalidOperationException.
TEST_F(FontRegistryTest, FactoryFailuresPropagate) {
    files.files["fonts/fonts.json"] = R"({"default": {"file": "a.ttf"}})";
    auto rejecting = [](std::istream*) -> std::shared_ptr<Graphics::IFontFace> {
        throw InvalidDataException("The stream is not a supported font.");
    };
    EXPECT_TRUE(
        ThrowsWithMessage<InvalidDataException>([&] { FontRegistry::Load(&files, "fonts", "en", rejecting); },
                                                "The stream is not a supported font."));
    auto empty = [](std::istream*) { return std::shared_ptr<Graphics::IFontFace>(); };
    EXPECT_THROW(FontRegistry::Load(&files, "fonts", "en", empty), InvalidOperationException);
}

// The registry is valid, so only the null argument can cause the failure. ParamName identifies
// "files" for the loader and "createFace" for a default-constructed, empty factory.
TEST_F(FontRegistryTest, NoLoaderOrFactoryIsAnArgumentNullFailure) {
    files.files["fonts/fonts.json"] = R"({"default": {"file": "a.ttf"}})";
    try {
        FontRegistry::Load(nullptr, "fonts", "en", TestFaceFactory());
        ADD_FAILURE() << "nothing was thrown";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "files");
    }
    try {
        FontRegistry::Load(&files, "fonts", "en", FontFaceFactory());
        ADD_FAILURE() << "nothing was thrown";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "createFace");
    }
}

TEST_F(FontRegistryTest, DisposingTheRegistryDisposesItsFaceOnce) {
    files.files["fonts/fonts.json"] = R"({"default": {"file": "a.ttf"}})";
    std::unique_ptr<FontRegistry> registry = Load("en");
    // The shared_ptr taken before disposal keeps the face alive, so its DisposeCount can be read
    // after the registry has disposed it twice.
    auto face = std::dynamic_pointer_cast<TestFace>(registry->Face());
    registry->Dispose();
    registry->Dispose();
    EXPECT_EQ(face->DisposeCount, 1);
}

// Uses the real DejaVu font through the Skia renderer's factory and checks the em size against
// FreeType's metrics. Ascent is negative and descent is positive, so span100 is the full vertical
// span at 100 px per em. The em size for a line height L is then 100·L / span100, which makes
// descent minus ascent at that size equal to L.
TEST(FontRegistryEmSizeTest, TheEmSizeSpansOneLineHeightFromAscentToDescent) {
    MemoryFileLoader files;
    Testing::AddDejaVuFonts(files);
    Rendering::Skia::SkiaRenderer renderer;
    std::unique_ptr<FontRegistry> registry =
        FontRegistry::Load(&files, "fonts", "en", Testing::RendererFactory(renderer));
    Testing::FreeTypeReference freeType;
    // Stops the test before Ascent and Descent read the face when FreeType could not open the
    // font.
    ASSERT_TRUE(freeType.Loaded());

    const double span100 = freeType.Descent(100) - freeType.Ascent(100);
    for (float lineHeight : {14 * FontRegistry::LineHeightPerFontSize, 24.0f, 100.0f}) {
        SCOPED_TRACE(lineHeight);
        const float em = registry->GetEmSize(lineHeight);
        // One float rounding of the metrics and two of the division: a few units in the last place.
        EXPECT_FLOAT_EQ(em, static_cast<float>(100.0 * lineHeight / span100));
        EXPECT_NEAR(freeType.Descent(em) - freeType.Ascent(em), lineHeight, 1e-4 * lineHeight);
    }
}

// A face whose ascent and descent are both 0 has no span to divide by, and GetEmSize returns the
// line height 24 unchanged.
TEST(FontRegistryEmSizeTest, AFaceWithoutVerticalSpanKeepsTheLineHeight) {
    class FlatFace : public TestFace {
    public:
        FlatFace() : TestFace("") {}
        Graphics::FontMetrics GetMetrics(float) override { return {0, 0}; }
    };
    FontRegistry registry("flat.ttf", std::make_shared<FlatFace>(), 1);
    EXPECT_EQ(registry.GetEmSize(24), 24);
}

}  // namespace
}  // namespace Pelmora2D::Visual::Text
