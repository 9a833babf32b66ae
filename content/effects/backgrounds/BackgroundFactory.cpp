/*
 * Maps a background type name to a constructor through a fixed table of names and function
 * pointers. Create scans that table in order and builds the first exact match with the view,
 * config and play screen it was given.
 */
#include "content/effects/backgrounds/BackgroundFactory.h"

#include <string>

#include "content/effects/backgrounds/FadeBackground.h"
#include "content/effects/backgrounds/LightPowerBackground.h"
#include "content/effects/backgrounds/RadiusRotatableBackground.h"
#include "content/effects/backgrounds/SunBackground.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Content::Effects {

namespace {

using Make = std::shared_ptr<BackgroundBase> (*)(Pelmora2D::Visual::NodePtr, std::shared_ptr<const Hashtable>,
                                                 IPlayScreen*);

// One instantiation per controller class, all with the Make signature so that they fit in one
// table; each class needs a constructor taking (view, config, game).
template <class T>
std::shared_ptr<BackgroundBase> MakeOf(Pelmora2D::Visual::NodePtr view,
                                       std::shared_ptr<const Hashtable> config, IPlayScreen* game) {
    return std::make_shared<T>(std::move(view), std::move(config), game);
}

struct Kind {
    std::string_view Name;
    Make Create;
};

// A new controller needs a row here and its header included above; the names are compared
// case-sensitively.
constexpr Kind kKinds[] = {
    {"BackgroundBase", &MakeOf<BackgroundBase>},
    {"MoveBackground", &MakeOf<MoveBackground>},
    {"RotatableBackground", &MakeOf<RotatableBackground>},
    {"RadiusRotatableBackground", &MakeOf<RadiusRotatableBackground>},
    {"SunBackground", &MakeOf<SunBackground>},
    {"FadeBackground", &MakeOf<FadeBackground>},
    {"LightPowerBackground", &MakeOf<LightPowerBackground>},
};

}  // namespace

std::shared_ptr<BackgroundBase> BackgroundFactory::Create(std::string_view type,
                                                          Pelmora2D::Visual::NodePtr view,
                                                          std::shared_ptr<const Hashtable> config,
                                                          IPlayScreen* game) {
    for (const Kind& kind : kKinds) {
        if (kind.Name == type) {
            return kind.Create(std::move(view), std::move(config), game);
        }
    }
    // Any name without a row, the empty one included, ends here with an InvalidDataException.
    throw Pelmora2D::InvalidDataException("No background type '" + std::string(type) + "'.");
}

}  // namespace Velvane::Content::Effects
