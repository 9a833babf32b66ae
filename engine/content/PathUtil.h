#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Pelmora2D::Content::PathUtil {

// Joins path parts left to right: "/" goes between two parts unless the left one is empty or
// already ends with it; an absolute part ("/...") replaces everything before it; an empty part
// adds nothing. No parts at all is an IndexOutOfRangeException.
std::string Combine(std::initializer_list<std::string_view> parts);

template <class... Parts>
std::string Combine(const Parts&... parts) {
    return Combine({std::string_view(parts)...});
}

// name with its extension replaced by extension (which starts with "."), or added when the last
// path segment has none: ("menu/a.b", ".png") gives "menu/a.png".
std::string ChangeExtension(std::string_view name, std::string_view extension);

// The last path segment of path without its extension; "/" and "\" both separate segments.
std::string FileNameWithoutExtension(std::string_view path);

}  // namespace Pelmora2D::Content::PathUtil
