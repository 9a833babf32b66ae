#pragma once

#include <memory>
#include <string>

#include "content/effects/FakeHeroBlack.h"

namespace Velvane::Controls {

// The fake hero of the green look (chapter index 6): the "_6" body sprites, the green eye and a
// green tail.
class FakeHeroGreen : public Content::Effects::FakeHeroBlack {
public:
    // The green tail colour, opaque.
    Pelmora2D::Graphics::Color TailColor() const override;
    // "fakeHero/" + name + "_6".
    std::string ProcessName(const std::string& name) const override;

protected:
    std::shared_ptr<Content::Effects::FakeHeroEye> CreateEye() override;
};

}  // namespace Velvane::Controls
