#pragma once

#include <istream>
#include <set>
#include <string>
#include <vector>

#include "engine/util/Vector.h"

namespace Velvane::Testing {

class LevelHarness;

// A scripted player's fingers: lines "frame down|move|up id x y" (x and y in level metres; "up"
// needs no position), applied before the harness steps the frame of that number (from 0). Blank
// lines and lines starting with "#" are skipped. Events of one frame keep their order in the text.
class TouchScript {
public:
    enum class EventKind { Down, Move, Up };

    struct Event {
        int Frame = 0;
        EventKind Kind = EventKind::Down;
        int Id = 0;
        Pelmora2D::Vector2 Position;  // metres; unused for Up
    };

    TouchScript() = default;
    // A malformed line is a FormatException naming its line number; a bad frame or id number an
    // ArgumentException.
    static TouchScript Parse(std::istream& text);
    // FileNotFoundException when the file cannot be opened.
    static TouchScript Read(const std::string& file);

    // Gives the harness the events due before its next frame (those whose frame is the number of
    // frames it has stepped so far).
    void ApplyDue(LevelHarness& harness) const;

    // The fingers down once the events of every frame up to frame (inclusive) were given.
    std::set<int> FingersDownAfter(int frame) const;

    const std::vector<Event>& Events() const noexcept { return events_; }
    // The frame of the last event; -1 without events.
    int LastFrame() const noexcept { return events_.empty() ? -1 : events_.back().Frame; }

private:
    std::vector<Event> events_;  // ordered by frame, stable within a frame
};

}  // namespace Velvane::Testing
