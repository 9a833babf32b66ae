#include "saving/RandomIdentifier.h"

#include <cstdint>
#include <random>

namespace Velvane::Saving {

std::string NewRandomIdentifier() {
    // random_device reads the system's entropy source on this platform; 32 bits per call.
    std::random_device device;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = device();
        for (int nibble = 7; nibble >= 0; --nibble) {
            text += kDigits[(bits >> (nibble * 4)) & 0xFu];
        }
    }
    return text;
}

}  // namespace Velvane::Saving
