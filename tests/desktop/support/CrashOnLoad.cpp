// A library that ends its process the moment it is loaded, as a graphics driver that crashes while a
// device starts: no failure reaches the program, which just dies.
#include <cstdlib>

namespace {

[[gnu::constructor]] void CrashOnLoad() {
    std::abort();
}

}  // namespace
