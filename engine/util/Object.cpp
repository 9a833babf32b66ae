/*
 * ToString defaults to TypeNameOf, which demangles the typeid name with the Itanium ABI's
 * __cxa_demangle, freeing its buffer through the unique_ptr, and keeps the mangled name if
 * demangling fails.
 */
#include "engine/util/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Pelmora2D {

std::string Object::ToString() const { return TypeNameOf(*this); }

std::string TypeNameOf(const Object& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drop template arguments, then namespaces and enclosing classes.
    if (auto angle = name.find('<'); angle != std::string::npos) {
        // Cutting at the first '<' also drops what follows it, so "A::Box<int>::Item" ends as
        // "Box".
        name.erase(angle);
    }
    if (auto colon = name.rfind("::"); colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

}  // namespace Pelmora2D
