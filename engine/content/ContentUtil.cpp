/*
 * Builds asset-scale file-name suffixes; the exact comparison with 1 means any other value, even
 * one very close to 1, gets a suffix.
 */
#include "engine/content/ContentUtil.h"

#include <algorithm>

#include "engine/util/Numbers.h"

namespace Pelmora2D::Content::ContentUtil {

std::string GetResourcesSuffix(float scale) {
    if (scale == 1.0f) {
        return {};
    }
    std::string text = "_x" + Numbers::FormatFloat(1.0f / scale);
    std::replace(text.begin(), text.end(), '.', '_');
    return text;
}

}  // namespace Pelmora2D::Content::ContentUtil
