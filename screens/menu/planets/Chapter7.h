#pragma once

#include "screens/menu/ChapterItem.h"

namespace Velvane::Screens {

// The bonus chapter's planet: a swarm of flies round it and energy balls circling its centre.
class Chapter7 : public ChapterItem {
public:
    using ChapterItem::ChapterItem;

protected:
    void CreateSprites() override;
};

}  // namespace Velvane::Screens
