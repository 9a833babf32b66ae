#pragma once

#include <memory>

#include "engine/util/EventSender.h"
#include "screens/menu/ChapterItem.h"

namespace Velvane::Content::Effects {
class Explosion;
}

namespace Velvane::Screens {

class Tablo;

// A closed planet: a dark planet whose plate shows the stars the chapter needs; it cannot be
// clicked. As the cover of a planet just reached, it follows that planet's depth and, once the
// carousel rests on it, shakes, bursts into black smoke and fades away as the planet fades in.
class ChapterLocked : public ChapterItem {
public:
    static constexpr float OpenDepth = 0.9f;
    static constexpr float ShakeSeconds = 0.4f;
    static constexpr float CoverFadeSeconds = 0.35f;
    static constexpr float PlanetFadeSeconds = 0.3f;
    static constexpr float ExplodedDelay = 1.0f;
    static constexpr float RemoveDelay = 1.5f;
    static constexpr int SmokeCount = 75;

    ChapterLocked(int chapter, MainMenu* menu);
    ~ChapterLocked() override;

    void SetDepth(float value) override;
    void Update(float dt) override;
    void OnClick() override {}
    void RemoveListeners() override {}

    // The burst: the cover fades out, the planet in, the smoke goes off where the cover was.
    void DoExplode();

    // The planet this one covers while the chapter unlocks (its parent); none for a plain closed
    // planet.
    ChapterItem* Covered() const noexcept { return covered_; }
    void SetCovered(ChapterItem* planet) noexcept { covered_ = planet; }
    bool Exploded() const noexcept { return exploded_; }
    Pelmora2D::Events::EventSender<>& ExplodedEvent() noexcept { return explodedEvent_; }
    const std::shared_ptr<Tablo>& Plate() const noexcept { return plate_; }
    const std::shared_ptr<Content::Effects::Explosion>& Smoke() const noexcept { return smoke_; }

    // The stars a chapter index needs, written on its plate.
    static int Threshold(int chapter);

protected:
    void Initialize() override;
    void CreateSprites() override;
    void CreateClickListener() override {}

private:
    Pelmora2D::Events::EventSender<> explodedEvent_;
    std::shared_ptr<Content::Effects::Explosion> smoke_;
    std::shared_ptr<Tablo> plate_;
    ChapterItem* covered_ = nullptr;
    bool exploded_ = false;
};

}  // namespace Velvane::Screens
