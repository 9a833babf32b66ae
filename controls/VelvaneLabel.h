#pragma once

#include "engine/visual/text/Label.h"

namespace Velvane::Controls {

// The game's text node. It is a plain label of the game's current fonts; the game makes its labels
// through VelvaneLabelUtil, which sizes them by the player's language.
class VelvaneLabel : public Pelmora2D::Visual::Text::Label {
public:
    using Label::Label;
};

}  // namespace Velvane::Controls
