#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/util/EventSender.h"
#include "engine/util/Vector.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Input {
class GesturePager;
}

namespace Velvane::Screens {

class ChapterItem;
class ChapterLocked;
class MainMenu;

// Main-menu carousel: seven chapter planets on a wrap-around wheel. A swipe of one canvas width
// moves one chapter; arrow keys step too. Clicking the front planet opens that chapter. Chapters
// below their star threshold are drawn as a closed planet. A newly unlocked chapter is turned to
// and its unlock plays once: the closed planet over it shows its plate, shakes and breaks apart,
// revealing the real planet as it fades in.
//
// Position is the continuous chapter index (it runs on past 6 and below 0; readers take it modulo
// 7). The node sits at the centre of the screen, design units, y up.
class PlanetsSpinner : public Pelmora2D::Visual::Node {
public:
    static constexpr int ChaptersCount = 7;
    // Stars in all needed by chapter indices 0 to 5; the bonus chapter's levels open by chapters.
    static constexpr std::array<int, 6> StarThresholds{0, 30, 70, 120, 180, 240};
    // Planets farther than this many chapters from the front are hidden.
    static constexpr float VisibleAngle = 1.5f;
    static constexpr float PlanetSpacing = 550;
    static constexpr float TargetDelay = 0.3f;

    explicit PlanetsSpinner(MainMenu* menu);
    ~PlanetsSpinner() override;

    // Sends the chapter index of the planet chosen in front.
    Pelmora2D::Events::EventSender<int>& ChapterSelectEvent() noexcept { return chapterSelect_; }

    float ChapterPosition() const noexcept { return position_; }
    void SetCurrentIndex(float x);
    // Turns to the chapter: a jump to the chapter before it and a glide in 0.3 s later; nothing
    // while an unlock holds the carousel.
    void SetTargetChapter(int chapter);
    // The planet in front (the position rounded, halves to even) is clicked, while the pager is on.
    void ClickCentered();
    void Update(float dt) override;
    void RefreshPosition();

    Pelmora2D::Input::GesturePager& Pager() const noexcept { return *pager_; }
    bool PagerEnabled() const noexcept;
    void SetPagerEnabled(bool value);
    // Disables the pager; the finger it follows is let go at its next move.
    void DisablePager() { SetPagerEnabled(false); }

    float ScaleFactor() const noexcept { return scaleFactor_; }
    void SetScaleFactor(float value) noexcept { scaleFactor_ = value; }
    Pelmora2D::Vector2 Tilt() const noexcept { return tilt_; }
    void SetTilt(Pelmora2D::Vector2 value) noexcept { tilt_ = value; }
    bool UnlockPlaying() const noexcept { return unlock_; }
    bool TargetLocked() const noexcept { return targetLock_; }

    const std::vector<std::shared_ptr<ChapterItem>>& Planets() const noexcept { return planets_; }
    // The cover of the chapter unlocking last made, if any.
    const std::shared_ptr<ChapterLocked>& UnlockCover() const noexcept { return cover_; }
    // The angle of a planet from the front, in chapters, in [-3.5, 3.5).
    float AngleOf(int planet) const;

protected:
    void Initialize() override;
    void DisposeCore(bool disposing) override;

private:
    void CreatePlanets();
    void CreateExplodingChapter(ChapterItem& planet);
    void OnSelect(int chapter);

    Pelmora2D::Events::EventSender<int> chapterSelect_;
    std::vector<std::shared_ptr<ChapterItem>> planets_;
    std::shared_ptr<ChapterLocked> cover_;
    std::unique_ptr<Pelmora2D::Input::GesturePager> pager_;
    MainMenu* menu_;
    float position_ = 0;
    float scaleFactor_ = 1;
    bool targetLock_ = false;
    bool unlock_ = false;
    Pelmora2D::Vector2 tilt_;
};

}  // namespace Velvane::Screens
