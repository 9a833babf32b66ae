#pragma once

#include <memory>
#include <optional>

#include "engine/util/IUpdatable.h"

namespace Velvane::Content::Effects {

class ParticleSystem;
class WindManager;

// What the effects need of the play screen of one level. The play screen implements it; menus and
// views that show an effect outside a level pass none.
class IPlayScreen {
public:
    // Chapter indices with a look of their own (art folders in brackets).
    static constexpr int BlackChapterIndex = 1;
    static constexpr int WhiteChapterIndex = 3;       // ("chapter4")
    static constexpr int FourthLookChapterIndex = 4;  // ("chapter5")
    static constexpr int ValentineChapterIndex = 5;   // ("newFriend", names ending "_7")
    static constexpr int LastChapterIndex = 6;        // ("chapter6", names ending "_6")

    virtual ~IPlayScreen() = default;

    // 0 to 6.
    virtual int ChapterIndex() const = 0;
    // The dark look (chapter index 1) and the white look (chapter index 3).
    virtual bool IsBlack() const = 0;
    virtual bool IsWhite() const = 0;
    // Metres per view unit of the level's physics (1/30).
    virtual float PhysicsScale() const = 0;
    // Joins the play screen's updatables: updated with the frame time every frame while the game
    // is not paused; one that is also IRemovable is dropped after the pass in which it reports
    // that it should be removed.
    virtual void AddUpdatable(std::shared_ptr<Pelmora2D::IUpdatable> updatable) = 0;

    // True on a fresh entry into the level, false after a restart.
    virtual bool IsNewLevel() const = 0;
    // The level's light, 0 (dark) to 1. Setting a value within 0.0001 of the current one does
    // nothing; another one recolours the level's light.
    virtual float LightPower() const = 0;
    virtual void SetLightPower(float value) = 0;
    // The opacity of the level's flies on the 0..255 scale (255 at first). Setting a value within
    // 0.0001 of the current one does nothing; another one shows the flies at truncate(value) / 255,
    // hidden at 0.
    virtual float FlyOpacity() const = 0;
    virtual void SetFlyOpacity(float value) = 0;
    // The particle systems of the level's grass tufts and of its resting flies (in view units of
    // the level), none in a black level.
    virtual ParticleSystem* Grass() const = 0;
    virtual ParticleSystem* Flies() const = 0;
    // The level's wind, updated by the play screen once per frame.
    virtual const WindManager& Wind() const = 0;

    // One of five values by the level's look, tested in this order: chapter index 6, chapter index
    // 4, the white look, the black look; otherwise the default. A look without a value of its own
    // (none given) takes the default.
    template <class T>
    T Choose(T defaultValue, std::optional<T> black, std::optional<T> white, std::optional<T> fourth,
             std::optional<T> last) const {
        const int chapter = ChapterIndex();
        std::optional<T> chosen;
        if (chapter == LastChapterIndex) {
            chosen = last;
        } else if (chapter == FourthLookChapterIndex) {
            chosen = fourth;
        } else if (IsWhite()) {
            chosen = white;
        } else if (IsBlack()) {
            chosen = black;
        }
        return chosen ? *chosen : defaultValue;
    }
};

}  // namespace Velvane::Content::Effects
