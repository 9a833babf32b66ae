#pragma once

#include <memory>
#include <string>

#include "content/catalog/ClipCatalog.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Gameplay {

// A catalog clip of the rose's art as the kind of node its scene drives (a timeline clip, a frame
// clip or a sprite); art of another kind is an invalid cast, never a silent null.
template <class T>
std::shared_ptr<T> CreateRoseClip(const std::string& name) {
    auto node = std::dynamic_pointer_cast<T>(Content::ClipCatalog::Create(name));
    if (!node) {
        throw Pelmora2D::InvalidCastException("Unable to cast the clip " + name + " to its kind.");
    }
    return node;
}

}  // namespace Velvane::Gameplay
