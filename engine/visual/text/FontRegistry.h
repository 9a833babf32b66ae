#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/IRenderer.h"
#include "engine/util/DisposableBase.h"

namespace Pelmora2D {
class ApplicationController;
}
namespace Pelmora2D::Content {
class IFileLoader;
}

namespace Pelmora2D::Visual::Text {

// Makes a font face from the bytes of a font file (the renderer's CreateFontFace in the game).
using FontFaceFactory = std::function<std::shared_ptr<Graphics::IFontFace>(std::istream*)>;

// The font of one language: the face made from the font file that "fonts.json" names for the
// language (or its "default" entry), and the factor the entry gives every label's line height.
//
// "fonts.json" is one JSON object; each member is an entry named after a language code (matched
// ignoring case, the first match in file order wins) or "default" (required):
//     { "default": { "file": "DejaVuSans.ttf" }, "ru": { "file": "DejaVuSans.ttf", "scale": 1.1 } }
// "file" is the font file relative to the fonts folder (a non-blank string); "scale" is optional,
// a number that is finite and above 0 as a float (default 1). Other members are ignored.
//
// The registry owns its face and disposes it when disposed; labels made from it keep a reference.
class FontRegistry : public DisposableBase {
public:
    static constexpr std::string_view FileName = "fonts.json";
    // The folder of the game's registry under the content root.
    static constexpr std::string_view ContentFolder = "fonts";
    // Line height of a label per unit of its font size, before the registry's scale.
    static constexpr float LineHeightPerFontSize = 1.7392857f;

    FontRegistry(std::string fontFileName, std::shared_ptr<Graphics::IFontFace> face, float scale);

    // Reads fontsFolder/"fonts.json" through files, picks the language's entry and makes the face of
    // its font file through createFace. No loader is an ArgumentNullException naming "files", no
    // factory one naming "createFace". A registry that is not a JSON object, lacks "default" or has
    // a malformed entry is an InvalidDataException "<registry path> <reason>."; a JSON syntax error
    // one naming the path and the reader's reason; a missing file the loader's FileNotFoundException;
    // a font the factory rejects the factory's failure. Nothing is kept from a failed load.
    static std::unique_ptr<FontRegistry> Load(Content::IFileLoader* files, const std::string& fontsFolder,
                                              std::string_view language, const FontFaceFactory& createFace);

    // The game's fonts: Load from "fonts" under the content manager's root directory through the
    // controller's file loader, with the renderer's CreateFontFace as the factory.
    static std::unique_ptr<FontRegistry> LoadContentFonts(ApplicationController& controller,
                                                          std::string_view language);

    // The font file name as the entry gives it (relative to the fonts folder).
    const std::string& FontFileName() const noexcept { return fontFileName_; }
    const std::shared_ptr<Graphics::IFontFace>& Face() const noexcept { return face_; }
    float Scale() const noexcept { return scale_; }

    // The face size whose ascent-to-descent span equals lineHeight: 100 x lineHeight / (descent -
    // ascent) with the metrics at size 100. A face without a positive finite span gives lineHeight.
    float GetEmSize(float lineHeight) const;

protected:
    // Disposes the face.
    void DisposeCore(bool disposing) override;

private:
    std::string fontFileName_;
    std::shared_ptr<Graphics::IFontFace> face_;
    float scale_;
};

}  // namespace Pelmora2D::Visual::Text
