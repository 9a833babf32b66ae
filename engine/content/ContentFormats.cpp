#include "engine/content/ContentFormats.h"

namespace Pelmora2D::Content {

// Joins the three extensions into the form shown on ToString's declaration.
std::string ContentFormats::ToString() const {
    return "ContentFormats { Image = " + image_ + ", Sound = " + sound_ + ", Song = " + song_ + " }";
}

}  // namespace Pelmora2D::Content
