#include "engine/input/Touch.h"

#include <memory>

namespace Pelmora2D::Input {

Data::Pool<Touch>& Touch::Pool() {
    // Leaked on purpose: listeners may hold touch pointers until the very end of the process.
    static auto* pool = new Data::Pool<Touch>([] { return std::make_unique<Touch>(); });
    return *pool;
}

}  // namespace Pelmora2D::Input
