/*
 * Turns a text script of touches into frame-ordered events and replays them into a level harness.
 * Parse splits each line into words and checks the line's form and each number against its range.
 * It records each line's number and text for later messages, checks every point against the
 * largest reach, then stable-sorts the events by frame. Read opens a file and hands it to Parse.
 * ApplyDue and FingersDownAfter both rely on that sort: the first finds a frame's events by binary
 * search, and the second stops at the first later frame.
 */
#include "tests/support/level/TouchScript.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <sstream>

#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "tests/support/level/LevelHarness.h"

namespace Velvane::Testing {

namespace {

// How a failure names its line: 'Line 3 of touches.txt ("5 down 1 nan 2")'.
std::string LineName(const std::string& script, int number, const std::string& text) {
    return "Line " + std::to_string(number) + " of " + script + " (\"" + text + "\")";
}

// A whole number of the line; a FormatException naming the line when it is none.
int ParseWhole(const std::string& word, const std::string& what, const std::string& line) {
    try {
        // Any exception from the number parser, whatever its kind, becomes the same
        // FormatException, so the caller always gets a message naming the line.
        return Pelmora2D::Numbers::ParseInt32(word);
    } catch (const std::exception&) {
        throw Pelmora2D::FormatException(line + " has the " + what + " " + word + ", which is not a whole number within the int range.");
    }
}

// A word that does not parse is a FormatException, while a value that parses but is not finite is
// an InvalidDataException, keeping the split between format failures and range failures.
float ParseCoordinate(const std::string& word, const std::string& what, const std::string& line) {
    float value = 0;
    try {
        value = Pelmora2D::Numbers::ParseFloat(word);
    } catch (const std::exception&) {
        throw Pelmora2D::FormatException(line + " has " + what + " = " + word + ", which is not a number.");
    }
    if (!std::isfinite(value)) {
        throw Pelmora2D::InvalidDataException(line + " has " + what + " = " + word + ", which is not a finite number.");
    }
    return value;
}

std::string PointText(Pelmora2D::Vector2 point) {
    return "(" + Pelmora2D::Numbers::FormatFloat(point.X) + ", " + Pelmora2D::Numbers::FormatFloat(point.Y) + ")";
}

}  // namespace

TouchScript TouchScript::Parse(std::istream& text, const std::string& name) {
    TouchScript script;
    script.name_ = name;
    std::string line;
    // Every line read is counted, blank and comment lines included, so Line is the line's place in
    // the text from 1.
    int number = 0;
    while (std::getline(text, line)) {
        ++number;
        // Read opens the file in binary mode, so a CRLF line keeps its '\r'; dropping it keeps it
        // out of the last word and out of the quoted text in messages.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) {
            parts.push_back(word);
        }
        // Splitting on whitespace means a line of only spaces has no words, and '#' is tested on
        // the first word, so "  # note" is a comment too.
        if (parts.empty() || parts[0][0] == '#') {
            continue;
        }
        const std::string where = LineName(name, number, line);
        // Up is recognised before the count check so it can take three words while down and move
        // need five: "7 up 2" passes, while "7 up 2 1 1" and "7 down 2 1" fail.
        const bool up = parts.size() >= 3 && parts[1] == "up";
        if (parts.size() != (up ? 3u : 5u) || (parts[1] != "down" && parts[1] != "move" && !up)) {
            throw Pelmora2D::FormatException(where + " is not \"frame down|move|up id x y\".");
        }
        Event event;
        event.Line = number;
        event.Text = line;
        event.Frame = ParseWhole(parts[0], "frame", where);
        // "1.5" already failed in ParseWhole as a FormatException; "-1" parses, so it fails here
        // as an InvalidDataException.
        if (event.Frame < 0 || event.Frame > MaxFrame) {
            throw Pelmora2D::InvalidDataException(where + " has the frame " + parts[0] + ", which is not from 0 to " +
                                                  std::to_string(MaxFrame) + ".");
        }
        event.Kind = up ? EventKind::Up : parts[1] == "down" ? EventKind::Down : EventKind::Move;
        event.Id = ParseWhole(parts[2], "touch id", where);
        if (event.Id < 0) {
            throw Pelmora2D::InvalidDataException(where + " has the touch id " + parts[2] +
                                                  ", which is below 0 (the mouse buttons' ids).");
        }
        // An Up keeps the default Position, which CheckWithin skips by kind.
        if (!up) {
            event.Position = {ParseCoordinate(parts[3], "x", where), ParseCoordinate(parts[4], "y", where)};
        }
        script.events_.push_back(std::move(event));
    }
    // Checked before sorting and against the fixed MaxReach, so no level is needed yet; CheckReach
    // later holds the points to the harness's own reach.
    script.CheckWithin(MaxReach, "any level reaches");
    // stable_sort keeps text order among events of one frame, so a down and a move written for the
    // same frame reach the harness in that order.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.Frame < b.Frame; });
    return script;
}

TouchScript TouchScript::Read(const std::string& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw Pelmora2D::FileNotFoundException("Could not find file '" + file + "'.");
    }
    return Parse(stream, file);
}

void TouchScript::CheckReach(float metres) const {
    CheckWithin(metres, "the level reaches");
}

void TouchScript::CheckWithin(float metres, const std::string& reach) const {
    // In line order, so that the first line past the reach is the one named.
    const Event* first = nullptr;
    for (const Event& event : events_) {
        // Compares the larger of |x| and |y| with the reach: with a reach of 100, (60, -120) is
        // past it while (90, 90) is not.
        const bool past = event.Kind != EventKind::Up &&
                          std::max(std::abs(event.Position.X), std::abs(event.Position.Y)) > metres;
        // Once Parse has sorted events_ by frame, they no longer run in line order, so the lowest
        // Line seen is kept rather than the first match.
        if (past && (first == nullptr || event.Line < first->Line)) {
            first = &event;
        }
    }
    if (first != nullptr) {
        throw Pelmora2D::InvalidDataException(LineName(name_, first->Line, first->Text) + " has the point " +
                                              PointText(first->Position) +
                                              ", which lies farther from the origin than " + reach + " (" +
                                              Pelmora2D::Numbers::FormatFloat(metres) + " m).");
    }
}

void TouchScript::ApplyDue(LevelHarness& harness) const {
    const int frame = harness.Frames();
    // events_ is sorted by frame, so lower_bound finds the first event of this frame and the loop
    // gives only that frame's events, in text order; after 3 steps, only the frame-3 events are
    // given.
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const Event& event, int value) { return event.Frame < value; });
    for (auto it = first; it != events_.end() && it->Frame == frame; ++it) {
        switch (it->Kind) {
            case EventKind::Up:
                harness.TouchUp(it->Id);
                break;
            case EventKind::Down:
                harness.TouchDown(it->Id, it->Position);
                break;
            case EventKind::Move:
                harness.TouchMove(it->Id, it->Position);
                break;
        }
    }
}

// Replays the sorted events and stops at the first later frame. A Move, like a Down, marks its id
// down and an Up removes it; an Up for an id not down changes nothing, and a second Down adds no
// duplicate.
std::set<int> TouchScript::FingersDownAfter(int frame) const {
    std::set<int> down;
    for (const Event& event : events_) {
        if (event.Frame > frame) {
            break;
        }
        if (event.Kind == EventKind::Up) {
            down.erase(event.Id);
        } else {
            down.insert(event.Id);
        }
    }
    return down;
}

}  // namespace Velvane::Testing
