/*
 * Produces the font content: a JSON map giving the default font and a second-language font with a
 * scale. It also copies both font files byte for byte from the folder the caller names.
 * ReadWholeFile loads a file as bytes and throws an IOException naming the path when it cannot be
 * opened.
 */
#include "tools/content/text/FontFiles.h"

#include <fstream>
#include <iterator>
#include <string>

#include "engine/util/Exceptions.h"
#include "tools/content/text/StringTables.h"

namespace Velvane::Tools::SampleContent {

namespace {

constexpr char kFontsFolder[] = "Assets/Content/fonts/";
constexpr char kSecondLanguageFont[] = "DejaVuSansCondensed.ttf";

}  // namespace

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw Pelmora2D::IOException("Could not read " + path.string());
    }
    // Raw stream-buffer iterators read every byte to the end, whitespace included; an empty file
    // gives an empty vector.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<GeneratedFile> MakeFontFiles(const std::filesystem::path& fontFolder) {
    std::vector<GeneratedFile> files;
    // The JSON is built by plain concatenation with no escaping, so the font names and language
    // code must not contain quotes or backslashes.
    files.push_back(GeneratedFile::Text(std::string(kFontsFolder) + "fonts.json",
                                        "{\n"
                                        "  \"default\": { \"file\": \"" +
                                            std::string(kLabelFont) +
                                            "\" },\n"
                                            "  \"" +
                                            std::string(kSecondLanguage) + "\": { \"file\": \"" +
                                            kSecondLanguageFont +
                                            "\", \"scale\": 1.05 }\n"
                                            "}\n"));
    // Copied in the order the JSON names them; each keeps its own file name inside the fonts
    // folder.
    for (const char* font : {kLabelFont, kSecondLanguageFont}) {
        files.push_back({kFontsFolder + std::string(font), ReadWholeFile(fontFolder / font)});
    }
    return files;
}

}  // namespace Velvane::Tools::SampleContent
