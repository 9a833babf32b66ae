/*
 * Loads one language's font from a JSON registry. The registry is parsed strictly, and a repeated
 * root name keeps its first value. The language's entry, or else the "default" one, is picked and
 * checked, and the caller's factory turns the named font file into a face. The resulting registry
 * holds the file name, the face and the scale; disposing it disposes the face.
 */
#include "engine/visual/text/FontRegistry.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>

#include "engine/content/IFileLoader.h"
#include "engine/content/PathUtil.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/core/ApplicationController.h"
#include "engine/util/Exceptions.h"
#include "engine/util/TextCase.h"
#include "engine/util/Utf8.h"

namespace Pelmora2D::Visual::Text {

namespace {

using Json = nlohmann::ordered_json;

// White space as the platform's text functions know it: the ASCII controls 9 to 13, the blank and
// the Unicode space separators, line and paragraph separators.
bool IsWhiteSpace(char32_t c) noexcept {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// True when the UTF-8 text is empty or holds nothing but white space. A malformed byte counts as
// a visible character.
bool IsBlank(std::string_view text) noexcept {
    std::size_t i = 0;
    while (i < text.size()) {
        // DecodeNext moves i past the character it reads. An empty result for a malformed sequence
        // ends the scan with false, so the loop never has to step on its own.
        std::optional<char32_t> character = Utf8::DecodeNext(text, i);
        if (!character || !IsWhiteSpace(*character)) {
            return false;
        }
    }
    return true;
}

InvalidDataException RegistryError(const std::string& path, const std::string& text) {
    return InvalidDataException(path + " " + text + ".");
}

InvalidDataException EntryError(const std::string& path, const std::string& entry, std::string_view text) {
    return RegistryError(path, "entry \"" + entry + "\" " + std::string(text));
}

// Parses the registry strictly (no comments). A member name repeated exactly in the root object
// keeps its first value, so "the first member in file order" holds for repeated names too.
Json ParseRegistry(std::istream& stream, const std::string& path) {
    std::set<std::string> rootKeys;
    Json::parser_callback_t keepFirstRootMember = [&rootKeys](int depth, Json::parse_event_t event,
                                                              Json& parsed) {
        if (event == Json::parse_event_t::key && depth == 1) {
            // A false return for a key event makes the parser drop that member, so the second "ru"
            // in {"ru":1,"ru":2} is discarded. Keys of nested objects (other depths) are left
            // alone.
            return rootKeys.insert(parsed.get<std::string>()).second;
        }
        return true;
    };
    try {
        // The third argument makes syntax errors throw, and they are turned below into an
        // InvalidDataException naming the path. The fourth, false, rejects comments.
        return Json::parse(stream, keepFirstRootMember, true, false);
    } catch (const Json::exception& failure) {
        throw InvalidDataException(path + " is not valid JSON: " + failure.what());
    }
}

// The float a JSON number reads as; values beyond the float range read as infinity.
float ToFloat(const Json& number) noexcept {
    const double value = number.get<double>();
    // Casting a double outside the float range to float is undefined in C++, so such values are
    // rounded by hand. The ulp at FLT_MAX is 2^104, so anything below FLT_MAX + 2^103 rounds to
    // FLT_MAX. The halfway point and beyond give infinity, since FLT_MAX's significand is odd and
    // ties go to even.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        // Beyond the largest float, but it may still round to it.
        const float largest = std::numeric_limits<float>::max();
        const double halfUlp = std::ldexp(1.0, 103);  // half a unit in the last place at FLT_MAX
        if (std::fabs(value) < static_cast<double>(largest) + halfUlp) {
            return value < 0 ? -largest : largest;
        }
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

}  // namespace

FontRegistry::FontRegistry(std::string fontFileName, std::shared_ptr<Graphics::IFontFace> face, float scale)
    : fontFileName_(std::move(fontFileName)), face_(std::move(face)), scale_(scale) {}

std::unique_ptr<FontRegistry> FontRegistry::Load(Content::IFileLoader* files, const std::string& fontsFolder,
                                                 std::string_view language,
                                                 const FontFaceFactory& createFace) {
    if (files == nullptr) {
        throw ArgumentNullException("files");
    }
    if (!createFace) {
        throw ArgumentNullException("createFace");
    }
    const std::string path = Content::PathUtil::Combine(fontsFolder, FileName);

    std::string fontFile;
    float scale = 1;
    {
        // root lives only in this block, so the parsed tree is freed before the font file is read.
        Json root;
        {
            std::unique_ptr<std::istream> stream = files->OpenFile(path);
            root = ParseRegistry(*stream, path);
        }
        if (!root.is_object()) {
            throw RegistryError(path, "must be a JSON object");
        }

        const Json* entry = nullptr;
        std::string entryName;
        // An empty language goes straight to the default entry. Names match ignoring case and
        // ordered_json keeps file order, so for language "RU" the first of "ru" or "Ru" in the
        // file wins.
        if (!language.empty()) {
            for (const auto& [name, value] : root.items()) {
                if (TextCase::EqualsIgnoreCase(name, language)) {
                    entry = &value;
                    entryName = name;
                    break;
                }
            }
        }
        if (entry == nullptr) {
            for (const auto& [name, value] : root.items()) {
                if (TextCase::EqualsIgnoreCase(name, "default")) {
                    entry = &value;
                    entryName = name;
                    break;
                }
            }
        }
        if (entry == nullptr) {
            throw RegistryError(path, "has no \"default\" entry");
        }

        if (!entry->is_object()) {
            throw EntryError(path, entryName, "must be an object");
        }
        const auto file = entry->find("file");
        if (file == entry->end() || !file->is_string() || IsBlank(file->get_ref<const std::string&>())) {
            throw EntryError(path, entryName, "needs a \"file\" name");
        }
        const auto scaleMember = entry->find("scale");
        if (scaleMember != entry->end()) {
            // A scale that is not a number reads as 0, so it fails with the same message, and the
            // negated test also rejects NaN. For example, 1e39 becomes infinity and 0 or -2 fail,
            // while 1.1 is kept.
            const float value = scaleMember->is_number() ? ToFloat(*scaleMember) : 0.0f;
            if (!(std::isfinite(value) && value > 0)) {
                throw EntryError(path, entryName, "needs a positive \"scale\"");
            }
            scale = value;
        }
        // Copied out here because file points into root, which ends with this block.
        fontFile = file->get<std::string>();
    }

    const std::string fontPath = Content::PathUtil::Combine(fontsFolder, fontFile);
    std::shared_ptr<Graphics::IFontFace> face;
    {
        std::unique_ptr<std::istream> stream = files->OpenFile(fontPath);
        // The stream is destroyed once createFace returns, so the factory must read what it needs
        // before returning.
        face = createFace(stream.get());
    }
    if (!face) {
        throw InvalidOperationException("The font face factory made no face of " + fontPath + ".");
    }
    return std::make_unique<FontRegistry>(std::move(fontFile), std::move(face), scale);
}

std::unique_ptr<FontRegistry> FontRegistry::LoadContentFonts(ApplicationController& controller,
                                                             std::string_view language) {
    Graphics::IRenderer& renderer = controller.Renderer();
    return Load(&controller.FileLoader(),
                Content::PathUtil::Combine(controller.ContentManager().RootDirectory(), ContentFolder),
                language, [&renderer](std::istream* stream) { return renderer.CreateFontFace(stream); });
}

float FontRegistry::GetEmSize(float lineHeight) const {
    // Metrics are read at size 100 and scaled linearly. With Ascent -80 and Descent 40 the span is
    // 120, so a line height of 34.8 gives 100 x 34.8 / 120 = 29.
    const Graphics::FontMetrics metrics = face_->GetMetrics(100.0f);
    const float span = metrics.Descent - metrics.Ascent;
    // A span of 0 (or a broken face) would make every label's size infinite or NaN.
    if (!(std::isfinite(span) && span > 0)) {
        return lineHeight;
    }
    return 100.0f * lineHeight / span;
}

void FontRegistry::DisposeCore(bool disposing) {
    // Only an explicit disposal disposes the face. Labels still holding it then see IsDisposed and
    // take the game's new face.
    if (disposing && face_) {
        face_->Dispose();
    }
}

}  // namespace Pelmora2D::Visual::Text
