/*
 * Turns each update's cursor points into tracked touches and hands their begin, moves and end to
 * listeners ranked by priority. Update fills points_ through the filler. It matches each point to
 * an existing capture by id, or takes a new Touch from the pool. It then collects as ended every
 * capture whose touch got no point this frame, and dispatches begins, moves and ends in that
 * order. Each Capture pairs a pooled Touch with a pooled listener list, and both go back to their
 * pools when the touch ends or the controller is destroyed. The dispatching_ flag is held by a
 * guard for the whole of Update and turns a re-entrant call into an exception.
 */
#include "engine/input/TouchController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/util/Comparisons.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Input {

namespace {

// Initial reserve sizes only; the vectors still grow past them when a frame brings more.
constexpr std::size_t ListenerCapacity = 64;
constexpr std::size_t TouchCapacity = 16;

// Reversed comparison, so priorities_ holds its priorities from highest to lowest, the order
// DispatchBegin walks them.
int ComparePriorities(const int& a, const int& b) { return Comparisons::IntReverseComparizon(a, b); }

// Removes only the first match; AddListener keeps at most one entry per listener in any list, so
// one is enough.
bool EraseFirst(std::vector<ITouchListener*>& list, ITouchListener* listener) {
    auto it = std::find(list.begin(), list.end(), listener);
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

bool Contains(const std::vector<ITouchListener*>& list, ITouchListener* listener) {
    return std::find(list.begin(), list.end(), listener) != list.end();
}

// Clears the flag even when a listener throws, so the controller stays usable.
class DispatchGuard {
public:
    explicit DispatchGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~DispatchGuard() { flag_ = false; }
    DispatchGuard(const DispatchGuard&) = delete;
    DispatchGuard& operator=(const DispatchGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

TouchController::TouchController(const IInputContext& context)
    : filler_(context),
      priorities_(&ComparePriorities),
      listPool_([] {
          // The pool's factory makes lists already reserved, so a list reused for a new capture
          // rarely allocates as listeners accept the touch.
          auto list = std::make_unique<ListenerList>();
          list->reserve(ListenerCapacity);
          return list;
      }) {
    // Reserving here keeps the per-frame clears and pushes free of allocation until a frame
    // exceeds these counts.
    points_.reserve(ListenerCapacity);
    scratch_.reserve(ListenerCapacity);
    current_.reserve(TouchCapacity);
    began_.reserve(TouchCapacity);
    ended_.reserve(TouchCapacity);
    moved_.reserve(TouchCapacity);
    captures_.reserve(TouchCapacity);
    priorityOfListener_.reserve(ListenerCapacity);
}

// Touches still held when the controller goes away return to their pools without any TouchEnd.
TouchController::~TouchController() {
    for (Capture& capture : captures_) {
        capture.listeners->clear();
        listPool_.Free(capture.listeners);
        Touch::Pool().Free(capture.touch);
    }
}

void TouchController::AddListener(ITouchListener& listener, int priority) {
    auto recorded = priorityOfListener_.find(&listener);
    if (recorded != priorityOfListener_.end()) {
        // Moving, not duplicating: a second entry would outlive RemoveListener and dangle.
        EraseFirst(listenersByPriority_[recorded->second], &listener);
    }
    // try_emplace makes an empty list only for a priority seen for the first time, which is then
    // added to priorities_ once; it stays there even after its list empties.
    auto [list, created] = listenersByPriority_.try_emplace(priority);
    if (created) {
        list->second.reserve(ListenerCapacity);
        priorities_.Add(priority);
    }
    list->second.push_back(&listener);
    priorityOfListener_[&listener] = priority;
}

// The listener leaves every capture list and its priority list, but captures_ is not touched: a
// touch stays tracked even with no capturer left.
void TouchController::RemoveListener(ITouchListener& listener) {
    auto recorded = priorityOfListener_.find(&listener);
    if (recorded == priorityOfListener_.end()) {
        throw KeyNotFoundException("The given key was not present in the dictionary.");
    }
    int priority = recorded->second;
    priorityOfListener_.erase(recorded);
    for (Capture& capture : captures_) {
        EraseFirst(*capture.listeners, &listener);
    }
    EraseFirst(listenersByPriority_[priority], &listener);
}

bool TouchController::IsCapturedBy(const Touch& touch, const ITouchListener& listener) const {
    for (const Capture& capture : captures_) {
        if (capture.touch == &touch) {
            // The const_cast only lets the pointer be compared with the non-const pointers the
            // lists hold; the listener is not changed.
            return Contains(*capture.listeners, const_cast<ITouchListener*>(&listener));
        }
    }
    return false;
}

TouchController::Capture* TouchController::FindCaptureById(int id) {
    for (Capture& capture : captures_) {
        if (capture.touch->Id == id) {
            return &capture;
        }
    }
    return nullptr;
}

TouchController::Capture* TouchController::FindCapture(const Touch* touch) {
    for (Capture& capture : captures_) {
        if (capture.touch == touch) {
            return &capture;
        }
    }
    return nullptr;
}

// Linear in the touches already seen this frame, so n points cost about n squared over two
// comparisons.
bool TouchController::IsCurrent(int id) const {
    return std::any_of(current_.begin(), current_.end(), [id](const Touch* t) { return t->Id == id; });
}

// True only when the listener is still registered at this same priority; one moved during a
// dispatch is asked only under its new priority.
bool TouchController::RegisteredAt(ITouchListener* listener, int priority) const {
    auto recorded = priorityOfListener_.find(listener);
    return recorded != priorityOfListener_.end() && recorded->second == priority;
}

void TouchController::Update(float /*dt*/) {
    if (dispatching_) {
        throw InvalidOperationException("The touch controller is already dispatching.");
    }
    DispatchGuard guard(dispatching_);

    current_.clear();
    began_.clear();
    moved_.clear();
    filler_.FillPoints(points_);

    for (const CursorPoint& point : points_) {
        if (IsCurrent(point.Id)) {
            continue;  // a source that reports one id twice: the first point counts
        }
        Touch* touch;
        // An id with a capture continues that touch; it goes to moved_ only when its position
        // actually changed.
        if (Capture* capture = FindCaptureById(point.Id)) {
            touch = capture->touch;
            if (touch->Position != point.Position) {
                moved_.push_back(touch);
            }
            touch->PreviousPosition = touch->Position;
            touch->Position = point.Position;
            // MaxDistance keeps the largest distance from the start per axis: starting at (10,
            // 10), a move to (4, 13) gives (6, 3), and a later move to (12, 11) leaves it at (6,
            // 3).
            Vector2 distance = touch->Position - touch->StartPosition;
            touch->MaxDistance = {std::max(touch->MaxDistance.X, std::fabs(distance.X)),
                                  std::max(touch->MaxDistance.Y, std::fabs(distance.Y))};
        } else {
            // Any other id begins a new touch; its capture is only made when DispatchBegin runs
            // below.
            touch = Touch::Pool().New();
            touch->Id = point.Id;
            touch->Kind = point.Kind;
            touch->Position = touch->PreviousPosition = touch->StartPosition = point.Position;
            touch->MaxDistance = Vector2::Zero();
            touch->BeginTime = Touch::Clock::now();
            began_.push_back(touch);
        }
        current_.push_back(touch);
        // Reset every frame so a stop set during one frame's dispatch does not cut short the next.
        touch->Handled = false;
    }

    ended_.clear();
    // This runs before any dispatch, so the captures DispatchBegin adds this frame are not
    // examined here.
    for (const Capture& capture : captures_) {
        if (std::find(current_.begin(), current_.end(), capture.touch) == current_.end()) {
            capture.touch->Handled = false;
            ended_.push_back(capture.touch);
        }
    }

    for (Touch* touch : began_) {
        DispatchBegin(*touch);
    }
    for (Touch* touch : moved_) {
        // Only touches captured in an earlier frame are ever in moved_, so a touch that began this
        // frame gets no move until the next.
        if (!touch->Handled) {
            DispatchMove(*touch);
        }
    }
    for (Touch* touch : ended_) {
        DispatchEnd(*touch);
    }
    // Leaves no listener pointers in the scratch list between updates.
    scratch_.clear();
}

void TouchController::DispatchBegin(Touch& touch) {
    // The capture is added before any listener is asked, so the touch is already tracked during
    // TouchBegin, and it stays tracked even when nobody accepts it.
    ListenerList* capturers = listPool_.New();
    capturers->clear();
    captures_.push_back({&touch, capturers});

    // Walk copies: listeners may register at new priorities and unregister while being asked.
    priorityScratch_.assign(priorities_.begin(), priorities_.end());
    for (int priority : priorityScratch_) {
        scratch_ = listenersByPriority_[priority];
        for (ITouchListener* listener : scratch_) {
            // One unregistered (or moved to another priority) since the copy was made is skipped.
            if (!RegisteredAt(listener, priority)) {
                continue;
            }
            // A listener that unregistered itself while accepting is not kept: it would dangle.
            if (listener->TouchBegin(touch) && priorityOfListener_.contains(listener)) {
                capturers->push_back(listener);
            }
            // Handled ends the offer for every remaining listener, at this priority and all lower
            // ones.
            if (touch.Handled) {
                return;
            }
        }
    }
}

void TouchController::DispatchMove(Touch& touch) {
    Capture* capture = FindCapture(&touch);
    scratch_ = *capture->listeners;
    // The live list only shrinks during a move (unregistrations); it ends as the kept listeners.
    ListenerList& capturers = *capture->listeners;
    // Index loop over the copy, so the capturers after i are still known when Handled cuts them
    // off below.
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        ITouchListener* listener = scratch_[i];
        if (!Contains(capturers, listener)) {
            continue;
        }
        // Answering false to a move gives up the touch; the others keep it for later moves and the
        // end.
        if (!listener->TouchMove(touch)) {
            EraseFirst(capturers, listener);
        }
        if (touch.Handled) {
            // Example: capturers A, B, C in that order; B sets Handled, so C is erased and only A
            // and B hear later moves and the end.
            for (std::size_t j = i + 1; j < scratch_.size(); ++j) {
                EraseFirst(capturers, scratch_[j]);
            }
            return;
        }
    }
}

void TouchController::DispatchEnd(Touch& touch) {
    // The touch leaves the tracked touches before its capturers hear of the end: during TouchEnd
    // nobody holds it any more, and an unregistration cannot reach the detached list.
    auto it =
        std::find_if(captures_.begin(), captures_.end(), [&](const Capture& c) { return c.touch == &touch; });
    ListenerList* capturers = it->listeners;
    captures_.erase(it);
    // Release returns the list and the Touch to their pools when this function leaves, also when a
    // TouchEnd throws, so the touch is freed once and after every capturer has been called.
    struct Release {
        TouchController& self;
        ListenerList* list;
        Touch* touch;
        ~Release() {
            list->clear();
            self.listPool_.Free(list);
            Touch::Pool().Free(touch);
        }
    } release{*this, capturers, &touch};

    for (std::size_t i = 0; i < capturers->size(); ++i) {
        ITouchListener* listener = (*capturers)[i];
        // One unregistered by an earlier capturer's TouchEnd is not called: it may be gone.
        if (!priorityOfListener_.contains(listener)) {
            continue;
        }
        listener->TouchEnd(touch);
        // The remaining capturers hear nothing of this end; the touch is still freed by Release.
        if (touch.Handled) {
            break;
        }
    }
}

}  // namespace Pelmora2D::Input
