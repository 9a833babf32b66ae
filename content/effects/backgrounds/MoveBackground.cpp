/*
 * Reads an optional "moveOffset" string, parses it into a vector and moves the view by it. On a
 * fresh level the view is tweened there over DriftTime; after a restart it is placed there at
 * once.
 */
#include "content/effects/backgrounds/MoveBackground.h"

#include "content/effects/IPlayScreen.h"
#include "content/level/Hashtable.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/primitives/GraphUtil.h"

namespace Velvane::Content::Effects {

MoveBackground::MoveBackground(Pelmora2D::Visual::NodePtr view, std::shared_ptr<const Hashtable> config,
                               IPlayScreen* game)
    : BackgroundBase(std::move(view), std::move(config), game) {
    const Value offset = ItemConfig().Get("moveOffset");
    // A missing or null key leaves moveOffset_ at zero and the view where it is.
    if (offset.IsNull()) {
        return;
    }
    const std::string* text = offset.Text();
    // A value that is not a string throws InvalidCastException, naming its type.
    if (text == nullptr) {
        throw Pelmora2D::InvalidCastException("Unable to cast object of type '" + offset.TypeName() +
                                              "' to type 'String'.");
    }
    moveOffset_ = Pelmora2D::Visual::GraphUtil::StringToVector(*text);
    // The end point is taken from the view's position at construction.
    const Pelmora2D::Vector2 end = View()->Position() + moveOffset_;
    if (Game().IsNewLevel()) {
        Pelmora2D::Effects::TweeningExtensions::MoveTo(*View(), DriftTime, end);
    } else {
        View()->SetPosition(end);
    }
}

}  // namespace Velvane::Content::Effects
