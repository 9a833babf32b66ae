#pragma once

#include <optional>

#include "engine/input/ITouchListener.h"
#include "engine/util/DisposableBase.h"

namespace Pelmora2D::Input {

class TouchController;

// Turns horizontal swipes into a page position: while a finger drags, Position follows it (one
// page per PageWidth canvas units, dragging left goes forward); after the release Update eases
// Position to the whole page Target. Page i lies at Position i. The owner calls Update every frame.
class GesturePager : public DisposableBase, public ITouchListener {
public:
    // Registers with the controller at priority 0; the controller must outlive the pager.
    // pageWidth: canvas units per page (the host's canvas width).
    GesturePager(TouchController& controller, float pageWidth);
    ~GesturePager() override;

    bool TouchBegin(Touch& touch) override;
    bool TouchMove(Touch& touch) override;
    void TouchEnd(Touch& touch) override;

    // Seconds. Eases Position toward Target unless a touch is followed.
    void Update(float dt);
    // Target = the page after Position, or the one before when the last move went right; then
    // limited to MinPage and MaxPage.
    void SetTargetPosition();

    bool FollowsTouch() const noexcept { return touch_ != nullptr; }

    // Horizontal drags below this length (canvas units) settle on the closest page; no limit by
    // default.
    float SwipeThreshold = 20;
    // Smallest easing step, pages per frame at 60 frames a second.
    float MinStep = 0.025f;
    float Position = 0;
    int Target = 0;
    float PageWidth;
    // While false, new touches are refused and the followed one is let go at its next move.
    bool Enabled = true;
    std::optional<int> MaxPage;
    std::optional<int> MinPage;

protected:
    // Unregisters from the touch controller.
    void DisposeCore(bool disposing) override;

private:
    // Forgets a followed touch the controller no longer gives the pager (a listener before it
    // handled a move or the end), so the pager cannot wait for an end that never comes.
    void DropLostTouch();

    TouchController* controller_;
    Touch* touch_ = nullptr;
    // The opposite of the direction of the latest horizontal move that was not zero.
    float direction_ = 0;
    float startPosition_ = 0;
};

}  // namespace Pelmora2D::Input
