/*
 * Builds each name by appending to the one before it, folder then name then scale suffix then
 * extension, so all three names of a texture share the same prefix.
 */
#include "content/TextureNames.h"

#include "engine/util/Numbers.h"

namespace Velvane::Content {

std::string TextureNames::TexturePath(std::string_view name) {
    std::string path(Folder);
    path += name;
    return path;
}

std::string TextureNames::VariantPath(std::string_view name, float assetScale) {
    return TexturePath(name) + ".x" + Pelmora2D::Numbers::FormatFloat(assetScale);
}

std::string TextureNames::VariantFile(std::string_view name, float assetScale) {
    return VariantPath(name, assetScale) + ".png";
}

}  // namespace Velvane::Content
