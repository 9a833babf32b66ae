#pragma once

#include <unordered_map>
#include <vector>

#include "engine/input/CursorPoint.h"
#include "engine/input/CursorPointsFiller.h"
#include "engine/input/IInputContext.h"
#include "engine/input/ITouchListener.h"
#include "engine/input/Touch.h"
#include "engine/util/Pool.h"
#include "engine/util/SortedCollection.h"
#include "engine/visual/InputRegistries.h"

namespace Pelmora2D::Input {

// Tracks every pointer (fingers and held mouse buttons) by id and dispatches its begin, moves and
// end to the registered listeners.
//
// A new touch goes to the listeners from the highest priority down, and within one priority in
// the order they registered. It is not exclusive: each listener that answers true to TouchBegin
// keeps it, until one sets Handled, which ends the offer there. Moves and the end
// go to the capturers in the order they captured, again stopping at Handled (on a move, capturers
// after the one that handled it lose the touch).
//
// Listeners may register, unregister and capture while a dispatch runs: a listener registered
// during a dispatch is first offered the next new touch; one unregistered during a dispatch is not
// called again, loses every touch it held and gets no end for them. An ending touch is no longer
// tracked while its capturers hear of the end (IsCapturedBy is false then). Listeners are not
// owned and must unregister before they are destroyed.
class TouchController : public Visual::ITouchListenerRegistry {
public:
    explicit TouchController(const IInputContext& context);
    ~TouchController() override;
    TouchController(const TouchController&) = delete;
    TouchController& operator=(const TouchController&) = delete;

    // Appends the listener to its priority's listeners. A listener registered again moves to the
    // end of the new priority's listeners (it is never asked twice for one touch).
    void AddListener(ITouchListener& listener, int priority) override;
    // Unregisters the listener and takes it out of every touch it holds. A listener that was never
    // added is a KeyNotFoundException.
    void RemoveListener(ITouchListener& listener) override;
    bool HasListener(const ITouchListener& listener) const { return priorityOfListener_.contains(&listener); }
    // The touch is tracked and the listener holds it.
    bool IsCapturedBy(const Touch& touch, const ITouchListener& listener) const;

    // One dispatch pass: begins, then moves, then ends. The engine calls it once per update while
    // the host window is active (dt is not used). Calling it from inside a dispatch is an
    // InvalidOperationException.
    void Update(float dt);

    // This frame's cursor points.
    const std::vector<CursorPoint>& CursorPoints() const noexcept { return points_; }
    CursorPointsFiller& Filler() noexcept { return filler_; }
    // The touches being tracked, in the order they began.
    std::size_t TrackedTouchCount() const noexcept { return captures_.size(); }

private:
    using ListenerList = std::vector<ITouchListener*>;

    struct Capture {
        Touch* touch;
        ListenerList* listeners;
    };

    Capture* FindCaptureById(int id);
    Capture* FindCapture(const Touch* touch);
    bool IsCurrent(int id) const;
    bool RegisteredAt(ITouchListener* listener, int priority) const;
    void DispatchBegin(Touch& touch);
    void DispatchMove(Touch& touch);
    void DispatchEnd(Touch& touch);

    CursorPointsFiller filler_;
    std::vector<CursorPoint> points_;
    ListenerList scratch_;
    std::vector<int> priorityScratch_;
    std::vector<Touch*> current_;
    Collections::SortedCollection<int> priorities_;
    std::vector<Touch*> began_;
    std::vector<Touch*> ended_;
    std::vector<Touch*> moved_;
    std::unordered_map<int, ListenerList> listenersByPriority_;
    std::unordered_map<const ITouchListener*, int> priorityOfListener_;
    // In the order the touches began.
    std::vector<Capture> captures_;
    Data::Pool<ListenerList> listPool_;
    bool dispatching_ = false;
};

}  // namespace Pelmora2D::Input
