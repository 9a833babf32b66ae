#pragma once

#include <span>
#include <string>

namespace Velvane::Content {

// The songs and sound effects the game reads into memory at start-up, while the splash is black,
// so that no level or menu waits for a file later. The content generator writes a file for each
// name, so every name here exists in the game content.
class Preloads {
public:
    Preloads() = delete;

    // The eleven songs, in loading order: the seven chapter songs "chapter1" to "chapter7", then
    // "menu", "finalLevel", "ending1" and "ending2".
    static std::span<const std::string> Songs();
    // The 48 effects, in loading order; the last is the splash's start sound (Sounds::IntroSound).
    static std::span<const std::string> Effects();
};

}  // namespace Velvane::Content
