#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "content/effects/IGroundSegment.h"
#include "content/effects/IPlayScreen.h"
#include "content/effects/WindManager.h"
#include "content/effects/particles/ParticleSystem.h"
#include "content/level/Hashtable.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "engine/util/VectorUtil.h"

// Stand-ins for the play screen and the ground that the effects' tests and benchmark use. They do
// what the play screen and the ground promise the effects, and record what the effects asked.
namespace Velvane::Content::Effects::Testing {

// The play screen as the effects see it, with the look chosen by the test (the theme flags follow
// the chapter index unless set). Its updatables are kept and updated by UpdateAll, which drops those
// that ask to be removed, as the play screen does. It has no wind until UseWind makes one (the
// wind draws from the shared generator), and no grass or flies until the test gives them.
class FakePlayScreen : public IPlayScreen {
public:
    explicit FakePlayScreen(int chapterIndex = 0)
        : chapter(chapterIndex),
          black(chapterIndex == BlackChapterIndex),
          white(chapterIndex == WhiteChapterIndex) {}

    int ChapterIndex() const override { return chapter; }
    bool IsBlack() const override { return black; }
    bool IsWhite() const override { return white; }
    float PhysicsScale() const override { return 1.0f / 30.0f; }
    void AddUpdatable(std::shared_ptr<Pelmora2D::IUpdatable> updatable) override {
        updatables.push_back(std::move(updatable));
    }
    bool IsNewLevel() const override { return newLevel; }
    float LightPower() const override { return lightPower; }
    void SetLightPower(float value) override {
        if (std::fabs(lightPower - value) < 0.0001f) {
            return;
        }
        lightPower = value;
        ++lightChanges;
    }
    float FlyOpacity() const override { return flyOpacity; }
    // The flies' node shows the opacity, truncated, and is hidden at 0.
    void SetFlyOpacity(float value) override {
        if (std::fabs(flyOpacity - value) < 0.0001f) {
            return;
        }
        flyOpacity = value;
        if (flies) {
            flies->SetOpacityFloat(static_cast<float>(Pelmora2D::Numbers::TruncateToInt(value)) / 255);
            flies->SetVisible(value > 0);
        }
    }
    ParticleSystem* Grass() const override { return grass.get(); }
    ParticleSystem* Flies() const override { return flies.get(); }
    const WindManager& Wind() const override {
        if (!wind) {
            throw Pelmora2D::InvalidOperationException("The test made no wind.");
        }
        return *wind;
    }

    // A new wind of the given speed (two draws from the shared generator).
    WindManager& UseWind(float speed = 0.03f) {
        wind = std::make_unique<WindManager>(speed);
        return *wind;
    }

    void UpdateAll(float dt) {
        for (const auto& updatable : updatables) {
            updatable->Update(dt);
        }
        std::erase_if(updatables, [](const std::shared_ptr<Pelmora2D::IUpdatable>& updatable) {
            const auto* removable = dynamic_cast<const Pelmora2D::IRemovable*>(updatable.get());
            return removable != nullptr && removable->ShouldBeRemoved();
        });
    }

    int chapter;
    bool black;
    bool white;
    bool newLevel = true;
    float lightPower = 1;
    int lightChanges = 0;
    float flyOpacity = 255;
    std::shared_ptr<ParticleSystem> grass;
    std::shared_ptr<ParticleSystem> flies;
    std::unique_ptr<WindManager> wind;
    std::vector<std::shared_ptr<Pelmora2D::IUpdatable>> updatables;
};

// A segment of ground as a rigid body at a position and angle (metres, radians), with neighbours
// and grass set by the test.
class FakeGroundSegment : public IGroundSegment {
public:
    FakeGroundSegment(Pelmora2D::Vector2 at, float wide, float turned = 0)
        : position(at), width(wide), angle(turned) {}

    Pelmora2D::Vector2 GetWorldPoint(Pelmora2D::Vector2 localPoint) const override {
        return position + Pelmora2D::VectorUtil::Rotate(localPoint, angle);
    }
    float BodyAngle() const override { return angle; }
    Pelmora2D::Vector2 BodyPosition() const override { return position; }
    float Width() const override { return width; }
    IGroundSegment* Previous() const override { return previous; }
    IGroundSegment* Next() const override { return next; }
    GrassController* Grass() const override { return grass; }
    const Hashtable& GroundProperties() const override { return properties; }

    Pelmora2D::Vector2 position;
    float width;
    float angle;
    IGroundSegment* previous = nullptr;
    IGroundSegment* next = nullptr;
    GrassController* grass = nullptr;
    Hashtable properties;
};

}  // namespace Velvane::Content::Effects::Testing
