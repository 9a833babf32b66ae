#pragma once

#include <memory>
#include <string>

#include "content/effects/FakeHeroBlack.h"

namespace Velvane::Controls {

// The fake hero of the white look (chapter index 3): the "White" body sprites, the white eye and
// the white look's grey tail.
class FakeHeroWhite : public Content::Effects::FakeHeroBlack {
public:
    Pelmora2D::Graphics::Color TailColor() const override;
    // "fakeHero/" + name + "White".
    std::string ProcessName(const std::string& name) const override;

protected:
    std::shared_ptr<Content::Effects::FakeHeroEye> CreateEye() override;
};

}  // namespace Velvane::Controls
