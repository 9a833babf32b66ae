/*
 * Runtime helpers for the Resource variant: a readable name per kind, access to the texture record
 * of atlas kinds, and the kind check behind ResourceAs.
 */
#include "engine/content/Resource.h"

#include "engine/util/Exceptions.h"

namespace Pelmora2D::Content {

std::string_view ToString(ResourceKind kind) noexcept {
    switch (kind) {
        case ResourceKind::SpriteData:
            return "SpriteData";
        case ResourceKind::MovieClipData:
            return "MovieClipData";
        case ResourceKind::AnimationData:
            return "AnimationData";
    }
    // Reached only for a value outside the enumeration, such as one cast from an integer.
    return "Resource";
}

std::shared_ptr<Visual::TextureNodeData> TextureDataOf(const Resource& resource) noexcept {
    return std::visit(
        [](const auto& data) -> std::shared_ptr<Visual::TextureNodeData> {
            using T = typename std::decay_t<decltype(data)>::element_type;
            // Decided at compile time per alternative: an alternative whose type derives from
            // TextureNodeData is returned as that base, any other gives nullptr.
            if constexpr (std::is_base_of_v<Visual::TextureNodeData, T>) {
                return data;
            } else {
                return nullptr;
            }
        },
        resource);
}

void CheckKind(const Resource& resource, ResourceKind expected) {
    // KindOf is the variant index, so a MovieClipData asked for as SpriteData gives "Unable to
    // cast object of type 'MovieClipData' to type 'SpriteData'."
    ResourceKind actual = KindOf(resource);
    if (actual != expected) {
        throw InvalidCastException("Unable to cast object of type '" + std::string(ToString(actual)) +
                                   "' to type '" + std::string(ToString(expected)) + "'.");
    }
}

}  // namespace Pelmora2D::Content
