#pragma once

#include <memory>
#include <string_view>

#include "content/effects/backgrounds/BackgroundBase.h"

namespace Velvane::Content::Effects {

// Makes the controller a level background's config names in its "type".
class BackgroundFactory {
public:
    BackgroundFactory() = delete;

    // type compares exactly with the controllers' class names ("BackgroundBase", "MoveBackground",
    // "RotatableBackground", "RadiusRotatableBackground", "SunBackground", "FadeBackground",
    // "LightPowerBackground"); any other is an InvalidDataException "No background type '<type>'.".
    static std::shared_ptr<BackgroundBase> Create(std::string_view type, Pelmora2D::Visual::NodePtr view,
                                                  std::shared_ptr<const Hashtable> config, IPlayScreen* game);
};

}  // namespace Velvane::Content::Effects
