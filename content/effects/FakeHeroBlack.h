#pragma once

#include <memory>
#include <string>

#include "content/effects/FakeHero.h"

namespace Velvane::Content::Effects {

// The fake hero of the black theme: the "Black" variants of the body sprites and of the eye, and a
// blue tail.
class FakeHeroBlack : public FakeHero {
public:
    // Opaque (26, 164, 222).
    static constexpr Pelmora2D::Graphics::Color BlackTailColor{26, 164, 222};

    Pelmora2D::Graphics::Color TailColor() const override { return BlackTailColor; }
    // "fakeHero/" + name + "Black".
    std::string ProcessName(const std::string& name) const override;

protected:
    std::shared_ptr<FakeHeroEye> CreateEye() override;
};

}  // namespace Velvane::Content::Effects
