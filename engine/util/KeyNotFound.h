#pragma once

#include <sstream>
#include <string>
#include <type_traits>

namespace Pelmora2D {

// The message of a failed lookup, naming the key when it can be printed.
template <class K>
std::string KeyNotFoundMessage(const K& key) {
    if constexpr (requires(std::ostream& os) { os << key; }) {
        std::ostringstream text;
        text << "The given key '" << key << "' was not present in the dictionary.";
        return text.str();
    } else {
        return "The given key was not present in the dictionary.";
    }
}

}  // namespace Pelmora2D
