#pragma once

#include <memory>
#include <string>

#include "engine/content/Resource.h"
#include "engine/util/EventSender.h"

namespace Pelmora2D::Content {

// One link of the graphics loader chain: turns "folder/item" names into sprite, frame-clip and
// animation records. Typed use: loader.Load<Visual::SpriteData>("menu/Play").
class IGraphicsLoader {
public:
    virtual ~IGraphicsLoader() = default;

    // The resource of that kind and name; a resource of the name but another kind is an
    // InvalidCastException.
    virtual Resource Load(ResourceKind kind, const std::string& name) = 0;

    template <class T>
    std::shared_ptr<T> Load(const std::string& name) {
        return ResourceAs<T>(Load(ResourceKindOf<T>, name));
    }

    // The folder of all graphics, relative to the content manager's root.
    virtual const std::string& GraphicsRootDirectory() const = 0;
    virtual void SetGraphicsRootDirectory(std::string value) = 0;

    // The asset scale: 1 for the default set, 0.5 for the half-scale ("_x2") set.
    virtual float PrefferedScaleFactor() const = 0;
    virtual void SetPrefferedScaleFactor(float value) = 0;

    // Whether a scaled file that cannot be used is replaced by the default-scale file.
    virtual bool FallbackToDefaultScaleFactor() const = 0;
    virtual void SetFallbackToDefaultScaleFactor(bool value) = 0;

    // Raised for every resource the link reads (a whole atlas or animation file at a time).
    virtual Events::EventSender<ResourceLoadedEventArgs>& ResourceLoaded() = 0;
};

}  // namespace Pelmora2D::Content
