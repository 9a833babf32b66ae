#pragma once

#include "screens/menu/ChapterItem.h"

namespace Velvane::Screens {

class Chapter6 : public ChapterItem {
public:
    using ChapterItem::ChapterItem;

protected:
    void CreateSprites() override;
};

}  // namespace Velvane::Screens
