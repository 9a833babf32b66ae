#pragma once

#include "screens/menu/ChapterItem.h"

namespace Velvane::Screens {

class Chapter3 : public ChapterItem {
public:
    using ChapterItem::ChapterItem;

protected:
    void CreateSprites() override;
};

}  // namespace Velvane::Screens
