#pragma once

#include <string>
#include <string_view>

namespace Velvane::Content {

// Where the loose textures of the strips and tails live, and how a scaled copy of one is named:
// "Graphics/textures/bar" is the plain texture (the content manager adds ".png"), and at asset
// scale 0.5 its copy is the file "Graphics/textures/bar.x0.5.png". The loader and the content
// generator both name files through these, so the two always agree.
class TextureNames {
public:
    TextureNames() = delete;

    static constexpr std::string_view Folder = "Graphics/textures/";

    // The content name of the plain texture: Folder + name, no extension.
    static std::string TexturePath(std::string_view name);
    // The file of the texture's copy for an asset scale: TexturePath + ".x" + the scale written
    // invariantly in its shortest form + ".png".
    static std::string VariantFile(std::string_view name, float assetScale);
    // The same as a content name (without the ".png" the content manager adds).
    static std::string VariantPath(std::string_view name, float assetScale);
};

}  // namespace Velvane::Content
