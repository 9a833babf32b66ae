#pragma once

#include <istream>
#include <set>
#include <string>
#include <vector>

#include "content/level/LevelRules.h"
#include "engine/util/Vector.h"

namespace Velvane::Testing {

class LevelHarness;

// A scripted player's fingers: lines "frame down|move|up id x y" (x and y in level metres; "up"
// needs no position), applied before the harness steps the frame of that number (from 0). Blank
// lines and lines starting with "#" are skipped. Events of one frame keep their order in the text.
//
// Every line is checked where it is read, so no touch hands the play screen a point it could not
// have come from: the frame lies from 0 to MaxFrame, the id is 0 or above (the engine gives the
// mouse buttons the ids -1 to -3), and x and y are finite and within MaxReach of the origin. Once
// the level is known, CheckReach holds the points to the level's own reach.
class TouchScript {
public:
    enum class EventKind { Down, Move, Up };

    struct Event {
        int Frame = 0;
        EventKind Kind = EventKind::Down;
        int Id = 0;
        Pelmora2D::Vector2 Position;  // metres; unused for Up
        int Line = 0;                 // from 1
        std::string Text;             // the line as written
    };

    // A day of play at 60 frames a second.
    static constexpr int MaxFrame = 60 * 60 * 60 * 24;
    // The farthest any level reaches from its origin, in metres (2560 m): the level rules' reach of
    // their largest level side. A point past it lies outside every level, whatever the script is
    // played on.
    static constexpr float MaxReach =
        Content::LevelRules::MaxLevelSizes * Content::LevelRules::MaxLevelSide / Content::LevelRules::PixelsPerMetre;

    TouchScript() = default;
    // Reads the lines of text; name (the file, say) is how failures name the script. A line that
    // breaks a rule is a FormatException (not the line format, or a frame or id that is not a whole
    // number) or an InvalidDataException (a number out of its range), naming the script, the line's
    // number and its text.
    static TouchScript Parse(std::istream& text, const std::string& name = "the touches");
    // Parse of a file, named by its path; FileNotFoundException when the file cannot be opened.
    static TouchScript Read(const std::string& file);

    // Refuses, as Parse does, the first line whose point lies farther than metres from the origin
    // in either coordinate (as the level rules measure): the level's own reach, which the harness
    // gives (LevelHarness::LevelReach).
    void CheckReach(float metres) const;

    // Gives the harness the events due before its next frame (those whose frame is the number of
    // frames it has stepped so far).
    void ApplyDue(LevelHarness& harness) const;

    // The fingers down once the events of every frame up to frame (inclusive) were given.
    std::set<int> FingersDownAfter(int frame) const;

    const std::vector<Event>& Events() const noexcept { return events_; }
    // The frame of the last event; -1 without events.
    int LastFrame() const noexcept { return events_.empty() ? -1 : events_.back().Frame; }

private:
    void CheckWithin(float metres, const std::string& reach) const;

    std::string name_;
    std::vector<Event> events_;  // ordered by frame, stable within a frame
};

}  // namespace Velvane::Testing
