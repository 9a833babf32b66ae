#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resource.h"
#include "engine/content/ViewConfigReader.h"
#include "engine/graphics/IRenderer.h"
#include "engine/util/Rectangle.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Content {

// Reads a graphics folder's texture atlas description (JSON, strict: no comments, no trailing
// commas), in its hash form (frames is an object) or its array form (frames is a list of objects
// with "filename"). A frame "Name" (a final ".png" in any letter case dropped) becomes a sprite,
// frames "Name/NNNN" become the frames of the clip "Name", ordered by number. Rotated frames are
// refused; trimmed frames keep their placement: a sprite's pivot is moved onto its trimmed
// rectangle, a clip frame gets its offset inside the untrimmed frame.
//
// Every fault is an InvalidDataException whose message begins with the atlas file name as the
// caller gives it (relative to the graphics folder); nothing is returned then and no texture is
// requested.
class TexturePackerAtlasReader {
public:
    using TextureLoader = std::function<std::shared_ptr<Graphics::ITexture>(const std::string& texturePath)>;

    // One frame object of the atlas while reading.
    struct Frame {
        std::string Key;
        std::int32_t Number = 0;  // the clip frame number; 0 for sprites
        Rectangle Rect;
        std::int32_t OffsetX = 0;  // where the trimmed rectangle lies in the untrimmed source
        std::int32_t OffsetY = 0;
        std::int32_t SourceWidth = 0;  // the untrimmed size
        std::int32_t SourceHeight = 0;
        Vector2 Pivot{0.5f, 0.5f};  // fractions of the untrimmed size

        friend bool operator==(const Frame&, const Frame&) = default;
        std::string ToString() const;
    };

    // The folder's resources, one per sprite name and one per clip name, in the order each name
    // first occurs in the file. Each record gets the name folder + "/" + item, the texture path
    // graphicsRootDirectory/folder/<meta.image without folder and extension>, the texture from
    // loadTexture (called once, only when there is at least one frame), the scale requestedScale /
    // meta.scale, and the view settings of its item name when views has them.
    static std::vector<Resource> Read(std::istream& stream, const std::string& folder, float requestedScale,
                                      const std::string& graphicsRootDirectory,
                                      const TextureLoader& loadTexture, const ViewSettings& views,
                                      const std::string& atlasFileName);
};

}  // namespace Pelmora2D::Content
