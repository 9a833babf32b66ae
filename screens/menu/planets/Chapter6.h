#pragma once

#include "screens/menu/ChapterItem.h"

namespace Velvane::Screens {

// The ten-level chapter's planet: two layers turning opposite ways under its face.
class Chapter6 : public ChapterItem {
public:
    using ChapterItem::ChapterItem;

protected:
    void CreateSprites() override;
};

}  // namespace Velvane::Screens
