#pragma once

#include <memory>
#include <string>

#include "screens/menu/ChapterItem.h"

namespace Velvane::Content::Effects {
class WhiteSmoke;
}

namespace Velvane::Screens {

class BouncingSprite;

// The second chapter's planet: springs that squash and stretch and, exactly in front, puff smoke
// from their tips at the top of each stretch; energy balls circling below it and a moon.
class Chapter2 : public ChapterItem {
public:
    static constexpr int SmokeCount = 20;
    // Units per second of a puff along its spring.
    static constexpr float PuffSpeed = 15;

    using ChapterItem::ChapterItem;

    // One puff from the spring's tip along its axis, only exactly in front.
    void OnSpringSpit(BouncingSprite* spring);

    const std::shared_ptr<Content::Effects::WhiteSmoke>& Smoke() const noexcept { return smoke_; }

protected:
    void CreateSprites() override;
    std::shared_ptr<BouncingSprite> CreateBouncingSprite(const std::string& art, float degrees,
                                                         Pelmora2D::Vector2 position, float scale);
    void CreateSmoke(const std::string& art);
    // The tip of a spring in its own space.
    virtual Pelmora2D::Vector2 SpringTip() const { return {0, 43}; }

private:
    std::shared_ptr<Content::Effects::WhiteSmoke> smoke_;
};

}  // namespace Velvane::Screens
