#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/IRenderer.h"
#include "engine/util/Rectangle.h"
#include "engine/util/Vector.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {

// What every record cut from a texture atlas shares: its art name, the texture file it lives in
// (relative to the content root, without extension) and the texture once loaded. Scale is view
// units per texture pixel: the asset scale over the atlas's own scale (0.5 for the "_x2" set, whose
// textures have twice the resolution).
struct TextureNodeData : ConfigData {
    virtual ~TextureNodeData() = default;

    std::string Name;
    std::string TexturePath;
    std::shared_ptr<Graphics::ITexture> Texture;
    float Scale = 1;
};

// One still picture: its rectangle on the texture in pixels, and the anchor as a fraction of its
// size.
struct SpriteData : TextureNodeData {
    Vector2 Anchor{0.5f, 0.5f};
    Rectangle Rect;
};

// One frame of a frame clip: its rectangle on the texture, and Offset, which moves the clip's
// anchor for this frame so the trimmed picture sits where it did in the untrimmed frame. Offset is
// in fractions of the picture's size (the atlas stores minus the trim offset over the source size).
struct FrameData {
    Vector2 Offset;
    Rectangle Rect;
};

// A frame clip: frames in playing order, all with the same untrimmed size SourceSize (pixels).
struct MovieClipData : TextureNodeData {
    std::vector<FrameData> Frames;
    Vector2 Anchor;
    Vector2 SourceSize;
};

}  // namespace Pelmora2D::Visual
