#pragma once

#include <string>

namespace Pelmora2D::Content::ContentUtil {

// The file-name suffix of an asset scale: "" for exactly 1, otherwise "_x" and 1 / scale in
// shortest form with "_" for the decimal point: 0.5 gives "_x2", 0.25 "_x4", 2 "_x0_5".
std::string GetResourcesSuffix(float scale);

}  // namespace Pelmora2D::Content::ContentUtil
