#pragma once

#include "gameplay/objects/strips/BlackTrampolineSprite.h"

namespace Velvane::Gameplay {

// The trampoline's band in the white look (its base draws it in the white look's greys).
class WhiteTrampolineSprite : public BlackTrampolineSprite {
public:
    using BlackTrampolineSprite::BlackTrampolineSprite;
};

}  // namespace Velvane::Gameplay
