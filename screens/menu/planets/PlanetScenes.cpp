/*
 * Maps a zero-based chapter index to its planet scene class, whose number is one higher, passing
 * the index and menu on; index 4 gives Chapter5.
 */
#include "screens/menu/planets/PlanetScenes.h"

#include "engine/util/Exceptions.h"
#include "screens/menu/planets/Chapter1.h"
#include "screens/menu/planets/Chapter2.h"
#include "screens/menu/planets/Chapter3.h"
#include "screens/menu/planets/Chapter4.h"
#include "screens/menu/planets/Chapter5.h"
#include "screens/menu/planets/Chapter6.h"
#include "screens/menu/planets/Chapter7.h"

namespace Velvane::Screens {

std::shared_ptr<ChapterItem> MakePlanetScene(int chapter, MainMenu* menu) {
    using Pelmora2D::Visual::Node;
    switch (chapter) {
        case 0:
            return Node::Create<Chapter1>(chapter, menu);
        case 1:
            return Node::Create<Chapter2>(chapter, menu);
        case 2:
            return Node::Create<Chapter3>(chapter, menu);
        case 3:
            return Node::Create<Chapter4>(chapter, menu);
        case 4:
            return Node::Create<Chapter5>(chapter, menu);
        case 5:
            return Node::Create<Chapter6>(chapter, menu);
        case 6:
            return Node::Create<Chapter7>(chapter, menu);
        // Any index outside 0 to 6, negatives included, throws ArgumentOutOfRangeException instead
        // of returning null.
        default:
            throw Pelmora2D::ArgumentOutOfRangeException("chapter", "There are seven chapters.");
    }
}

}  // namespace Velvane::Screens
