#include "tests/support/level/TouchScript.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>

#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "tests/support/level/LevelHarness.h"

namespace Velvane::Testing {

namespace {

int ParseInt(const std::string& text, const std::string& what) {
    try {
        return Pelmora2D::Numbers::ParseInt32(text);
    } catch (const std::exception&) {
        throw Pelmora2D::ArgumentException("Bad " + what + ": " + text);
    }
}

}  // namespace

TouchScript TouchScript::Parse(std::istream& text) {
    TouchScript script;
    std::string line;
    int number = 0;
    while (std::getline(text, line)) {
        ++number;
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) {
            parts.push_back(word);
        }
        if (parts.empty() || parts[0][0] == '#') {
            continue;
        }
        const bool up = parts.size() >= 3 && parts[1] == "up";
        if (parts.size() != (up ? 3u : 5u) || (parts[1] != "down" && parts[1] != "move" && !up)) {
            throw Pelmora2D::FormatException("Touch line " + std::to_string(number) +
                                             " is not \"frame down|move|up id x y\".");
        }
        Event event;
        event.Frame = ParseInt(parts[0], "frame");
        event.Kind = up ? EventKind::Up : parts[1] == "down" ? EventKind::Down : EventKind::Move;
        event.Id = ParseInt(parts[2], "touch id");
        if (!up) {
            event.Position = {Pelmora2D::Numbers::ParseFloat(parts[3]),
                              Pelmora2D::Numbers::ParseFloat(parts[4])};
        }
        script.events_.push_back(event);
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.Frame < b.Frame; });
    return script;
}

TouchScript TouchScript::Read(const std::string& file) {
    std::ifstream stream(file);
    if (!stream) {
        throw Pelmora2D::FileNotFoundException("Could not find file '" + file + "'.");
    }
    return Parse(stream);
}

void TouchScript::ApplyDue(LevelHarness& harness) const {
    const int frame = harness.Frames();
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
