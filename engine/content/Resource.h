#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/visual/AnimationData.h"
#include "engine/visual/TextureNodeData.h"

namespace Pelmora2D::Content {

// The kinds of resource the graphics loaders serve; the first two come from texture atlases, the
// last from animation files. The order is the order of the alternatives of Resource.
enum class ResourceKind {
    SpriteData,
    MovieClipData,
    AnimationData,
};

// A loaded resource of any kind (a null pointer only where a caller asked for none).
using Resource = std::variant<std::shared_ptr<Visual::SpriteData>, std::shared_ptr<Visual::MovieClipData>,
                              std::shared_ptr<Visual::AnimationData>>;

template <class T>
inline constexpr ResourceKind ResourceKindOf = [] {
    if constexpr (std::is_same_v<T, Visual::SpriteData>) {
        return ResourceKind::SpriteData;
    } else if constexpr (std::is_same_v<T, Visual::MovieClipData>) {
        return ResourceKind::MovieClipData;
    } else {
        static_assert(std::is_same_v<T, Visual::AnimationData>, "not a graphics resource kind");
        return ResourceKind::AnimationData;
    }
}();

std::string_view ToString(ResourceKind kind) noexcept;

inline ResourceKind KindOf(const Resource& resource) noexcept {
    return static_cast<ResourceKind>(resource.index());
}

// Atlas records (sprites and frame clips) carry a texture; animations do not.
inline bool IsTextureData(ResourceKind kind) noexcept {
    return kind != ResourceKind::AnimationData;
}

// The atlas record of a resource, or nullptr for an animation.
std::shared_ptr<Visual::TextureNodeData> TextureDataOf(const Resource& resource) noexcept;

// A resource of another kind than asked is an InvalidCastException.
void CheckKind(const Resource& resource, ResourceKind expected);

template <class T>
std::shared_ptr<T> ResourceAs(const Resource& resource) {
    CheckKind(resource, ResourceKindOf<T>);
    return std::get<std::shared_ptr<T>>(resource);
}

// What a loader raises for every resource it reads: the full name ("menu/Play") and the resource.
struct ResourceLoadedEventArgs {
    std::string Name;
    Resource Value;
};

}  // namespace Pelmora2D::Content
