/*
 * Plain string helpers for content paths: joining parts, swapping an extension and taking a bare
 * file name. Combine and ChangeExtension treat only "/" as a separator, while
 * FileNameWithoutExtension also splits on "\".
 */
#include "engine/content/PathUtil.h"

#include "engine/util/Exceptions.h"

namespace Pelmora2D::Content::PathUtil {

std::string Combine(std::initializer_list<std::string_view> parts) {
    if (parts.size() == 0) {
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    auto it = parts.begin();
    // The first part is taken as is, even when empty; an empty result lets the next nonempty part
    // replace it, so Combine("", "a") gives "a" with no leading slash.
    std::string result(*it);
    for (++it; it != parts.end(); ++it) {
        std::string_view part = *it;
        if (part.empty()) {
            continue;
        }
        // An absolute part discards everything gathered so far: Combine("root", "/abs", "x") gives
        // "/abs/x".
        if (part.front() == '/' || result.empty()) {
            result.assign(part);
        } else {
            if (result.back() != '/') {
                result.push_back('/');
            }
            result.append(part);
        }
    }
    return result;
}

std::string ChangeExtension(std::string_view name, std::string_view extension) {
    std::size_t segment = name.find_last_of('/');
    std::size_t dot = name.find_last_of('.');
    // A dot only counts when it lies after the last "/": ("dir.v/a", ".png") keeps "dir.v/a" whole
    // and gives "dir.v/a.png".
    if (dot != std::string_view::npos && (segment == std::string_view::npos || dot > segment)) {
        name = name.substr(0, dot);
    }
    std::string result(name);
    result.append(extension);
    return result;
}

std::string FileNameWithoutExtension(std::string_view path) {
    std::size_t separator = path.find_last_of("/\\");
    if (separator != std::string_view::npos) {
        path = path.substr(separator + 1);
    }
    std::size_t dot = path.find_last_of('.');
    if (dot != std::string_view::npos) {
        path = path.substr(0, dot);
    }
    return std::string(path);
}

}  // namespace Pelmora2D::Content::PathUtil
