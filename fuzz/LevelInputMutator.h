#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// The input of level_world_fuzzer and the mutator that keeps it well-formed. An input is a level
// file, optionally followed by the separator line "#touches" and a touch script (the lines
// "frame down|move|up id x y" of the level harness, in level metres). The mutator mostly changes
// one number in place, to a value that has broken the game before (the extremes of float and int,
// the level's own bound, a float one step from another number of the file, a point copied onto its
// neighbour), so that the file stays a level the reader accepts and the value reaches the builder
// and the physics. Plain C++, without libFuzzer: the fuzzer hands it libFuzzer's byte mutator.
namespace Velvane::Fuzzing {

// The line between the level and the touches (a comment line, to the touch script).
inline constexpr std::string_view TouchesSeparator = "\n#touches\n";

struct FuzzInput {
    std::string_view Level;
    // None without the separator.
    std::optional<std::string_view> Touches;
};

FuzzInput SplitInput(std::string_view data);
std::string JoinInput(std::string_view level, std::optional<std::string_view> touches);

// Where a number of a level file stands, which decides its bound: item points and radii are in
// metres; a config's members, the level's properties and the backgrounds in level pixels.
enum class Unit { Metres, Pixels };

// A number within an attribute's value: [Begin, Begin + Size) of the text.
struct NumberSpan {
    std::size_t Begin = 0;
    std::size_t Size = 0;
    Unit In = Unit::Metres;
};

// The two coordinates of one FlashPoint element.
struct PointSpan {
    NumberSpan X;
    NumberSpan Y;
};

// The numbers written in the attribute values of a level file, in text order.
std::vector<NumberSpan> FindNumbers(std::string_view level);
// The "x" and "y" of every FlashPoint element, in text order.
std::vector<PointSpan> FindPoints(std::string_view level);
// The level's size: the larger of its "Width" and "Height" (level pixels); 960 when unreadable.
float LevelSize(std::string_view level);
// The level rules' bound on a position in the unit: 8 level sizes, in level pixels or metres (30
// pixels to the metre), computed in float as the rules compute it.
float Bound(float levelSize, Unit unit);

// A float as the shortest text that reads back as the same float ("-0" for negative zero).
std::string FloatText(float value);

using Random = std::minstd_rand;

// The text with one span replaced.
std::string Replace(std::string_view text, std::size_t begin, std::size_t size, std::string_view with);

// One interesting value for a number of the unit in a file whose numbers are others: 0, -0, the
// least denormal and normal floats and the largest float (each signed), 1e-30, 1e-38, one float
// step from one of the others, the bound exactly and one float step past it (each signed), the
// least and the largest int.
std::string InterestingNumber(std::string_view text, const std::vector<NumberSpan>& others, float bound,
                              Random& random);

// One number of the level replaced by an interesting value; none when the level has no number.
std::optional<std::string> MutateNumber(std::string_view level, Random& random);
// One FlashPoint given the coordinates of its neighbour in the text (and, every other time, then
// moved one float step in x), so that outline points collapse; none with fewer than two points.
std::optional<std::string> CollapsePoint(std::string_view level, Random& random);
// A member the game reads as a number (from its config vocabulary: "z", "rotation", "motorSpeed",
// "angularDamping", "scaleX"...) given an interesting value in one config of the level: set when
// the config has it, added when not, so that members the sample levels leave out are reached
// too. None when the level has no config.
std::optional<std::string> SetConfigMember(std::string_view level, Random& random);
// The touch script changed for the level: a number of a line replaced (the frame, the id or a
// coordinate, as the level's numbers, with the level's reach in metres for the bound), a point
// copied from the line before, a line added at a random frame of the first frames played and a
// random point of the level, or a line removed.
std::string MutateTouches(std::string_view touches, std::string_view level, int frames, Random& random);

// libFuzzer's byte mutator over a part of the input: the bytes, and the largest size they may
// grow to.
using ByteMutator = std::function<std::string(std::string_view bytes, std::size_t maxSize)>;

// One mutation of a whole input, at most maxSize bytes long: mostly a structured one (a level
// number, a collapsed point, a config member, the touches), otherwise (and whenever the structured one finds
// nothing to change or outgrows maxSize) bytes of the level or of the touches.
std::string MutateInput(std::string_view input, std::size_t maxSize, int frames, Random& random,
                        const ByteMutator& bytes);

// The level of one input with the touches of the other.
std::string CrossOver(std::string_view first, std::string_view second, Random& random);

}  // namespace Velvane::Fuzzing
