/*
 * Mutates fuzz inputs made of a level file and an optional touch script, most of the time by
 * changing numbers, points, config members or touch lines in place rather than raw bytes. WalkTags
 * scans the text for start tags with the loose ReadStartTag and tracks by depth whether numbers
 * are in pixels or metres. FindNumbers, FindPoints, LevelSize and SetConfigMember are built on it
 * and return spans as offsets into the level text, which Replace then splices. MutateInput splits
 * the input with SplitInput, tries one structured change on the level or on the touches, and joins
 * the parts back with JoinInput. It falls back to the byte mutator when that change finds nothing
 * or outgrows maxSize, and nothing is kept between calls but the caller's Random.
 */
#include "fuzz/LevelInputMutator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace Velvane::Fuzzing {

namespace {

// 30 level pixels to the metre, and a bound of 8 level sizes: the level rules' numbers.
constexpr float kPixelsPerMetre = 30.0f;
constexpr float kLevelSizes = 8.0f;
// The size of the sample levels, for a file whose own cannot be read.
constexpr float kDefaultLevelSize = 960.0f;

// What may stand before a number within an attribute's value: the "x,y" vectors and lists.
bool IsSeparator(char c) {
    return c == ',' || c == ' ' || c == ';' || c == '\t';
}

// Characters of tag and attribute names. Digits count, so ReadStartTag may take the characters of
// an unquoted value as a further name, and ':', '.' and '-' count, so a prefixed or dotted name
// reads as one name.
bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ':';
}

// The length of the number written at text[at] (sign, digits, point, exponent), 0 for none.
std::size_t NumberLength(std::string_view text, std::size_t at) {
    // Example: "-1.5e3," gives 6, "+.5" gives 3, and "." and "-" give 0.
    std::size_t i = at;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    // Digits before or after the point both count, so ".5" and "5." are numbers, but a lone sign
    // or point is not.
    if (digits == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) {
            ++j;
        }
        const std::size_t exponent = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            ++j;
        }
        // The exponent is taken only with a digit, so i stays at 'e' and both "2e" and "2e-" read
        // as the 1-character number 2.
        if (j > exponent) {
            i = j;
        }
    }
    return i - at;
}

// One attribute of an element: its name and where its value lies.
struct Attribute {
    std::string_view Name;
    // An offset into the whole text given to ReadStartTag, not into the tag, so the span can be
    // handed straight to Replace.
    std::size_t ValueBegin = 0;
    std::size_t ValueSize = 0;
};

// One start tag: its name and attributes, and whether it closes itself.
struct StartTag {
    std::string_view Name;
    std::vector<Attribute> Attributes;
    bool SelfClosing = false;
    std::size_t End = 0;  // one past its '>'
};

// Reads the start tag at text[at] == '<' (not "</", "<?" or "<!"); loose, as the input may be
// broken: it stops at the first '>' or at the end.
StartTag ReadStartTag(std::string_view text, std::size_t at) {
    StartTag tag;
    // Skips the '<'. The tag name runs to the first non-name character and may be empty, as in "<
    // a".
    std::size_t i = at + 1;
    const std::size_t nameBegin = i;
    while (i < text.size() && IsNameChar(text[i])) {
        ++i;
    }
    tag.Name = text.substr(nameBegin, i - nameBegin);
    while (i < text.size() && text[i] != '>') {
        if (IsNameChar(text[i])) {
            const std::size_t begin = i;
            while (i < text.size() && IsNameChar(text[i])) {
                ++i;
            }
            const std::string_view name = text.substr(begin, i - begin);
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) {
                ++i;
            }
            // A name not followed by '=' records no attribute; the loop goes on from the character
            // after it.
            if (i < text.size() && text[i] == '=') {
                ++i;
                while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) {
                    ++i;
                }
                // Only a quoted value is recorded, and its closing quote is found directly, so a
                // '>' or '/' inside the quotes neither ends the tag nor marks it self-closing. An
                // unquoted value records nothing.
                if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                    const char quote = text[i];
                    const std::size_t value = i + 1;
                    const std::size_t close = text.find(quote, value);
                    // With no closing quote the value runs to the end of the text, and the tag
                    // ends there, with End equal to text.size().
                    const std::size_t end = close == std::string_view::npos ? text.size() : close;
                    tag.Attributes.push_back({name, value, end - value});
                    i = end == text.size() ? end : end + 1;
                }
            }
            continue;
        }
        // Only a '/' directly before '>' marks the tag self-closing; a stray '/' or any other
        // character is skipped.
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '>') {
            tag.SelfClosing = true;
        }
        ++i;
    }
    tag.End = i < text.size() ? i + 1 : i;
    return tag;
}

// Walks the elements of a level file in text order, calling visit(tag, unit) for each start tag
// with the unit its numbers are in.
template <class Visit>
void WalkTags(std::string_view text, Visit&& visit) {
    // How many open elements put their members in pixels (a config, the level's properties and
    // below them the backgrounds), by depth.
    std::vector<bool> pixels;
    std::size_t i = 0;
    // Every '<' starts a candidate, including one in text content, and the search resumes at each
    // tag's End.
    while ((i = text.find('<', i)) != std::string_view::npos) {
        if (i + 1 >= text.size()) {
            break;
        }
        const char next = text[i + 1];
        // An end tag pops one depth whatever its name, and one with nothing open is ignored, so a
        // broken file cannot underflow the stack.
        if (next == '/') {
            if (!pixels.empty()) {
                pixels.pop_back();
            }
            i += 2;
            continue;
        }
        // Declarations, processing instructions and comments are only stepped over by two
        // characters; their contents are then scanned for '<' like any other text.
        if (next == '?' || next == '!') {
            i += 2;
            continue;
        }
        const StartTag tag = ReadStartTag(text, i);
        // A tag is in pixels when its parent is, or when it is itself a config or levelProperties.
        // Everything else, at top level or below a metres parent, is in metres.
        const bool inPixels = (!pixels.empty() && pixels.back()) || tag.Name == "config" ||
                              tag.Name == "levelProperties";
        visit(tag, inPixels ? Unit::Pixels : Unit::Metres);
        // Self-closing tags get no end tag, so pushing for them would leave the depths one off for
        // the rest of the file.
        if (!tag.SelfClosing) {
            pixels.push_back(inPixels);
        }
        i = tag.End;
    }
}

// strtof needs a NUL-terminated string, hence the copy. Text with no number reads as 0, and a
// value beyond float's range reads as infinity.
float ParseNumber(std::string_view text) {
    const std::string copy(text);
    return std::strtof(copy.c_str(), nullptr);
}

// items must not be empty, since size() - 1 would wrap. Every caller checks first or passes a
// fixed, non-empty list.
template <class T>
const T& Pick(const std::vector<T>& items, Random& random) {
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
}

// Draws 0 to 99, so percent is out of 100: Chance(random, 25) is true for 25 of the 100 outcomes.
bool Chance(Random& random, int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
}

// The lines of a text, without their line ends.
std::vector<std::string> Lines(std::string_view text) {
    // A final newline yields no empty last line, and an empty text yields no line at all:
    // "a\n\nb\n" gives "a", "" and "b". A '\r' before a newline stays in its line.
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            if (at < text.size()) {
                lines.emplace_back(text.substr(at));
            }
            break;
        }
        lines.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

bool IsTouchLine(const std::vector<std::string>& words) {
    // Three or more words, the first not beginning with '#'. The separator's own "#touches" line
    // and other comment lines are therefore never picked for change. words[0] cannot be empty,
    // because the stream never yields empty words.
    return words.size() >= 3 && words[0][0] != '#';
}

// Single spaces between words, so a line that goes through Words and JoinWords loses its original
// spacing.
std::string JoinWords(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        line += (line.empty() ? "" : " ") + word;
    }
    return line;
}

// Each line gets a '\n', so a script without a final newline gains one.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The whole numbers of a touch line's frame or id: ends of the int range and of the play.
std::string InterestingWhole(int frames, Random& random) {
    // frames must be at least 1 for the uniform draw. With 150 frames the list holds 149 and 150
    // as the ends of play. The random frame is drawn on every call, even when another value is
    // picked.
    const std::vector<long long> values = {0,
                                           1,
                                           -1,
                                           frames - 1,
                                           frames,
                                           std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max(),
                                           std::uniform_int_distribution<int>(0, frames - 1)(random)};
    return std::to_string(Pick(values, random));
}

// A random point of the level, in metres.
std::string RandomPoint(std::string_view level, Random& random) {
    // Example: a 960-pixel level gives a reach of 32 m, and each coordinate is drawn uniformly in
    // [0, 32).
    const float reach = LevelSize(level) / kPixelsPerMetre;
    std::uniform_real_distribution<float> coordinate(0.0f, reach);
    return FloatText(coordinate(random)) + " " + FloatText(coordinate(random));
}

}  // namespace

FuzzInput SplitInput(std::string_view data) {
    // Only the first separator splits; any later one stays in the touches. Both parts view data,
    // which must outlive the result.
    const std::size_t at = data.find(TouchesSeparator);
    if (at == std::string_view::npos) {
        return {data, std::nullopt};
    }
    // A separator at the very end gives empty touches, which differ from none: JoinInput writes
    // the separator back for them.
    return {data.substr(0, at), data.substr(at + TouchesSeparator.size())};
}

std::string JoinInput(std::string_view level, std::optional<std::string_view> touches) {
    // The inverse of SplitInput, as long as the level holds no separator itself.
    std::string joined(level);
    if (touches) {
        joined += TouchesSeparator;
        joined += *touches;
    }
    return joined;
}

std::vector<NumberSpan> FindNumbers(std::string_view level) {
    std::vector<NumberSpan> numbers;
    // Spans are offsets into level, made by adding the attribute's ValueBegin to the position
    // within the value.
    WalkTags(level, [&](const StartTag& tag, Unit unit) {
        for (const Attribute& attribute : tag.Attributes) {
            const std::string_view value = level.substr(attribute.ValueBegin, attribute.ValueSize);
            std::size_t i = 0;
            // Example: the value "1,2 x3" yields "1" and "2"; the '3' follows 'x' and is skipped.
            while (i < value.size()) {
                // A number starts a value or follows a separator, not the digits of a name.
                const bool start = i == 0 || IsSeparator(value[i - 1]);
                const std::size_t length = start ? NumberLength(value, i) : 0;
                if (length == 0) {
                    ++i;
                    continue;
                }
                numbers.push_back({attribute.ValueBegin + i, length, unit});
                i += length;
            }
        }
    });
    return numbers;
}

std::vector<PointSpan> FindPoints(std::string_view level) {
    std::vector<PointSpan> points;
    WalkTags(level, [&](const StartTag& tag, Unit unit) {
        std::optional<NumberSpan> x;
        std::optional<NumberSpan> y;
        // A tag counts as a point only with a __type__ of exactly FlashPoint. x and y must each be
        // one whole number ("1.5" qualifies, "1.5,2" or "" does not), and a repeated x or y keeps
        // the last.
        bool point = false;
        for (const Attribute& attribute : tag.Attributes) {
            const std::string_view value = level.substr(attribute.ValueBegin, attribute.ValueSize);
            if (attribute.Name == "__type__" && value == "FlashPoint") {
                point = true;
            } else if ((attribute.Name == "x" || attribute.Name == "y") &&
                       NumberLength(value, 0) == value.size() && !value.empty()) {
                (attribute.Name == "x" ? x : y) = NumberSpan{attribute.ValueBegin, attribute.ValueSize, unit};
            }
        }
        if (point && x && y) {
            points.push_back({*x, *y});
        }
    });
    return points;
}

float LevelSize(std::string_view level) {
    // Starts at 0, so only a positive, finite side replaces the default, and a side strtof cannot
    // read counts as 0. Example: Width="1280" Height="720" gives 1280, and the sides of every
    // levelProperties tag are compared.
    float size = 0;
    WalkTags(level, [&](const StartTag& tag, Unit) {
        if (tag.Name != "levelProperties") {
            return;
        }
        for (const Attribute& attribute : tag.Attributes) {
            if (attribute.Name == "Width" || attribute.Name == "Height") {
                const float side = ParseNumber(level.substr(attribute.ValueBegin, attribute.ValueSize));
                if (std::isfinite(side)) {
                    size = std::max(size, side);
                }
            }
        }
    });
    return size > 0 ? size : kDefaultLevelSize;
}

float Bound(float levelSize, Unit unit) {
    // Example: a 960-pixel level gives 7680 pixels, or 256 metres.
    const float pixels = kLevelSizes * levelSize;
    return unit == Unit::Metres ? pixels / kPixelsPerMetre : pixels;
}

std::string FloatText(float value) {
    // Zero is answered directly, so its sign is kept as "0" or "-0".
    if (value == 0.0f) {
        return std::signbit(value) ? "-0" : "0";
    }
    char text[32];
    // Tries 6, 7, 8 and 9 significant digits and keeps the first that reads back as value. 0.1f
    // gives "0.1" at once, while the float just above 1 needs 8 digits, "1.0000001". Nine digits
    // suffice for any finite float, and infinity prints as "inf".
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    return text;
}

std::string Replace(std::string_view text, std::size_t begin, std::size_t size, std::string_view with) {
    std::string replaced;
    // The span [begin, begin + size) must lie within text. The result has text.size() - size +
    // with.size() characters, reserved up front.
    replaced.reserve(text.size() - size + with.size());
    replaced.append(text.substr(0, begin));
    replaced.append(with);
    replaced.append(text.substr(begin + size));
    return replaced;
}

std::string InterestingNumber(std::string_view text, const std::vector<NumberSpan>& others, float bound,
                              Random& random) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    constexpr float kLeastNormal = std::numeric_limits<float>::min();
    constexpr float kLeastDenormal = std::numeric_limits<float>::denorm_min();
    // The sign is drawn on every call, including the cases that ignore it.
    const float sign = Chance(random, 50) ? 1.0f : -1.0f;
    // Nine cases, each with a chance of 1 in 9.
    switch (std::uniform_int_distribution<int>(0, 8)(random)) {
        case 0:
            return FloatText(sign * 0.0f);
        case 1:
            return FloatText(sign * kLeastDenormal);
        case 2:
            return FloatText(sign * kLeastNormal);
        case 3:
            return FloatText(sign * kLargest);
        case 4:
            return Chance(random, 50) ? "1e-30" : "1e-38";
        case 5: {
            // others index into text; with none there is no number to step from.
            if (others.empty()) {
                return "0";
            }
            const NumberSpan& other = Pick(others, random);
            const float value = ParseNumber(text.substr(other.Begin, other.Size));
            // Steps one float toward the chosen sign's infinity: from "1" that gives "1.0000001"
            // or "0.99999994", and from the largest float upward it gives "inf".
            return FloatText(std::nextafter(value, sign * std::numeric_limits<float>::infinity()));
        }
        case 6:
            return FloatText(sign * bound);
        case 7:
            // Example: a bound of 7680 gives "7680.0005" or "-7680.0005", the next float above
            // being about 0.0005 larger.
            return FloatText(sign * std::nextafter(bound, std::numeric_limits<float>::infinity()));
        default:
            return std::to_string(Chance(random, 50) ? std::numeric_limits<int>::min()
                                                     : std::numeric_limits<int>::max());
    }
}

std::optional<std::string> MutateNumber(std::string_view level, Random& random) {
    // Each call rescans the whole level; the spans and the bound come from the same text, so the
    // offsets stay valid for the one Replace.
    const std::vector<NumberSpan> numbers = FindNumbers(level);
    if (numbers.empty()) {
        return std::nullopt;
    }
    const NumberSpan& number = Pick(numbers, random);
    // The bound follows the chosen number's unit: for a 960-pixel level, 7680 for a pixel number
    // and 256 for a metre one.
    const float bound = Bound(LevelSize(level), number.In);
    return Replace(level, number.Begin, number.Size, InterestingNumber(level, numbers, bound, random));
}

std::optional<std::string> CollapsePoint(std::string_view level, Random& random) {
    const std::vector<PointSpan> points = FindPoints(level);
    if (points.size() < 2) {
        return std::nullopt;
    }
    const std::size_t index = std::uniform_int_distribution<std::size_t>(0, points.size() - 1)(random);
    // With two points each copies the other; a middle point copies its predecessor or its
    // successor with equal chance.
    const std::size_t neighbour = index == 0 ? 1 : index == points.size() - 1 ? index - 1
                                                : Chance(random, 50) ? index - 1
                                                                     : index + 1;
    const PointSpan& from = points[neighbour];
    const PointSpan& to = points[index];
    // The text of from's coordinates is copied as written, so both points parse to the same floats
    // unless x is nudged below.
    std::string x(level.substr(from.X.Begin, from.X.Size));
    const std::string y(level.substr(from.Y.Begin, from.Y.Size));
    if (Chance(random, 50)) {
        // Half the time x moves one float upward, leaving the two points distinct but one step
        // apart.
        x = FloatText(std::nextafter(ParseNumber(x), std::numeric_limits<float>::infinity()));
    }
    // y stands after x in the text of most files, but not always: replace the later span first.
    if (to.Y.Begin > to.X.Begin) {
        // Replacing the later span first keeps the earlier span's offsets valid, even when the new
        // text differs in length.
        return Replace(Replace(level, to.Y.Begin, to.Y.Size, y), to.X.Begin, to.X.Size, x);
    }
    return Replace(Replace(level, to.X.Begin, to.X.Size, x), to.Y.Begin, to.Y.Size, y);
}

std::optional<std::string> SetConfigMember(std::string_view level, Random& random) {
    // The config members the game's builder and objects read as numbers.
    static const std::vector<std::string_view> members = {
        "alpha",       "alphaStep",    "angleOffset",    "angularDamping", "categoryBits",  "density",
        "filterGroup", "fontSize",     "friction",       "initialScale",   "lowerAngle",    "maskBits",
        "maxMotorTorque", "maximumAlpha", "minimumAlpha", "motorSpeed",    "radius",        "restitution",
        "rotation",    "rotationOffset", "rotationSpeed", "scaleX",        "speed",         "textSize",
        "upperAngle",  "variableSize", "z",              "Width",
    };
    // The StartTag copies hold views into level, which stays alive for this call.
    std::vector<StartTag> configs;
    WalkTags(level, [&](const StartTag& tag, Unit) {
        if (tag.Name == "config") {
            configs.push_back(tag);
        }
    });
    if (configs.empty()) {
        return std::nullopt;
    }
    const StartTag& config = Pick(configs, random);
    const std::string_view member = Pick(members, random);
    // The value always takes the pixel bound, and its float-step case steps from any number of the
    // level, not only from config members.
    const std::string value =
        InterestingNumber(level, FindNumbers(level), Bound(LevelSize(level), Unit::Pixels), random);
    // The first attribute with that name is replaced; otherwise the member is added.
    for (const Attribute& attribute : config.Attributes) {
        if (attribute.Name == member) {
            return Replace(level, attribute.ValueBegin, attribute.ValueSize, value);
        }
    }
    // After the tag's name: "<config" and a space.
    const std::size_t at = config.End - 1 - (config.SelfClosing ? 1 : 0);
    // The new attribute is inserted just before the tag's '>', or before its "/>" when
    // self-closing: <config a="1"/> becomes <config a="1" z="0"/>.
    return Replace(level, at, 0, " " + std::string(member) + "=\"" + value + "\"");
}

std::string MutateTouches(std::string_view touches, std::string_view level, int frames, Random& random) {
    std::vector<std::string> lines = Lines(touches);
    std::vector<std::size_t> touchLines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsTouchLine(Words(lines[i]))) {
            touchLines.push_back(i);
        }
    }
    // With no touch line only choice 0, adding a line, is possible. Otherwise 0 to 2 add a line
    // (30%), 3 removes one (10%), 4 copies the point before (10%, five-word lines only, else it
    // changes a word), and 5 to 9 change a word (50%).
    const int choice = touchLines.empty() ? 0 : std::uniform_int_distribution<int>(0, 9)(random);
    if (choice <= 2) {
        // A new line at a random frame and point of the level.
        static const char* const kinds[] = {"down", "move", "up"};
        const int kind = std::uniform_int_distribution<int>(0, 2)(random);
        // The frame is in [0, frames) and the id is 0 to 3; an "up" line has three words and no
        // point.
        std::string line = std::to_string(std::uniform_int_distribution<int>(0, frames - 1)(random)) + " " +
                           kinds[kind] + " " + std::to_string(std::uniform_int_distribution<int>(0, 3)(random));
        if (kind != 2) {
            line += " " + RandomPoint(level, random);
        }
        // The new line may go at any position, including before the first line or after the last.
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, lines.size())(random);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
        return JoinLines(lines);
    }
    const std::size_t index = Pick(touchLines, random);
    if (choice == 3) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
        return JoinLines(lines);
    }
    std::vector<std::string> words = Words(lines[index]);
    if (choice == 4 && words.size() == 5) {
        // The point of the touch line before, so that a finger stands still or two meet.
        for (std::size_t i = index; i-- > 0;) {
            const std::vector<std::string> before = Words(lines[i]);
            if (IsTouchLine(before) && before.size() == 5) {
                words[3] = before[3];
                words[4] = before[4];
                break;
            }
        }
        lines[index] = JoinWords(words);
        return JoinLines(lines);
    }
    // Word 0 is the frame, 1 the kind and 2 the id; any word from 3 on is a coordinate, extra
    // words included.
    const std::size_t word = std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random);
    if (word == 1) {
        if (words.size() == 5) {
            // Only a five-word line changes kind: "down" becomes "move" and anything else becomes
            // "down". A shorter line keeps its kind, as it has no point to go with another one.
            words[1] = words[1] == "down" ? "move" : "down";
        }
    } else if (word < 3) {
        words[word] = InterestingWhole(frames, random);
    } else {
        // The touch's coordinates, against the other coordinates of the script and the level's reach.
        std::string script = JoinWords(words);
        std::vector<NumberSpan> others;
        // The offsets follow JoinWords' single spaces: in "12 move 0 1.5 2" the coordinates start
        // at 10 and 14, which is where InterestingNumber reads them in script.
        for (std::size_t begin = 0, i = 0; i < words.size(); begin += words[i].size() + 1, ++i) {
            if (i >= 3) {
                others.push_back({begin, words[i].size(), Unit::Metres});
            }
        }
        // The bound is in metres; for a 960-pixel level that is 256.
        words[word] = InterestingNumber(script, others, Bound(LevelSize(level), Unit::Metres), random);
    }
    lines[index] = JoinWords(words);
    return JoinLines(lines);
}

std::string MutateInput(std::string_view input, std::size_t maxSize, int frames, Random& random,
                        const ByteMutator& bytes) {
    // Both parts view input, which must outlive them.
    const FuzzInput parts = SplitInput(input);
    std::optional<std::string> mutated;
    const int choice = std::uniform_int_distribution<int>(0, 99)(random);
    // Four in five calls change one number, a point, a config member or the touches; the rest
    // change bytes.
    if (choice < 45) {
        if (std::optional<std::string> level = MutateNumber(parts.Level, random)) {
            mutated = JoinInput(*level, parts.Touches);
        }
    } else if (choice < 55) {
        if (std::optional<std::string> level = CollapsePoint(parts.Level, random)) {
            mutated = JoinInput(*level, parts.Touches);
        }
    } else if (choice < 65) {
        if (std::optional<std::string> level = SetConfigMember(parts.Level, random)) {
            mutated = JoinInput(*level, parts.Touches);
        }
    } else if (choice < 80) {
        // An input without touches gets an empty script, so this adds the separator and one new
        // line.
        mutated = JoinInput(parts.Level, MutateTouches(parts.Touches.value_or(""), parts.Level, frames, random));
    }
    // A structured change that found nothing or grew past maxSize falls through to the byte
    // mutation.
    if (mutated && mutated->size() <= maxSize) {
        return *mutated;
    }
    // Bytes of the touches (when there are some, one time in four) or of the level.
    const bool touches = parts.Touches && Chance(random, 25);
    const std::string_view part = touches ? *parts.Touches : parts.Level;
    // rest is the other part plus the separator. Example: a 1000-byte input whose touches take 90
    // bytes after the 10-byte separator leaves rest = 100 when the level is mutated, so with a
    // maxSize of 4096 the bytes may grow to 3996.
    const std::size_t rest = input.size() - part.size();
    if (rest >= maxSize) {
        // When the unchanged rest alone fills maxSize, the input is only cut down to maxSize.
        return std::string(input.substr(0, maxSize));
    }
    // Giving the byte mutator maxSize - rest keeps the rejoined input within maxSize.
    const std::string changed = bytes(part, maxSize - rest);
    return touches ? JoinInput(parts.Level, changed) : JoinInput(changed, parts.Touches);
}

std::string CrossOver(std::string_view first, std::string_view second, Random& random) {
    const FuzzInput a = SplitInput(first);
    const FuzzInput b = SplitInput(second);
    // Picks which input gives the level, with equal chance. A donor without a separator gives no
    // touches, and no size limit is applied here.
    return Chance(random, 50) ? JoinInput(a.Level, b.Touches) : JoinInput(b.Level, a.Touches);
}

}  // namespace Velvane::Fuzzing
