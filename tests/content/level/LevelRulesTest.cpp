/*
 * Tests that LevelXmlReader::Read refuses level XML whose numbers are not finite, whose level size
 * is out of range, whose positions or sizes lie too far from the origin, or whose members fall
 * outside the range of their meaning. The refusal is a Pelmora2D::InvalidDataException whose
 * message names the file, the item or background, the member's path and the broken rule. Point,
 * Item and List build XML fragments that LevelOf nests into a whole level. Refusal reads one such
 * text, and ExpectRefusals runs a table of Case rows through it, comparing each message with the
 * expected one.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "content/level/LevelRules.h"
#include "content/level/LevelXmlReader.h"
#include "engine/util/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Content {
namespace {

// A point element.
std::string Point(const std::string& name, const std::string& x, const std::string& y) {
    // Values are spliced in as raw text, unescaped, so cases can pass "NaN", "Infinity" or "9e6"
    // exactly as the reader will see them. For example, Point("position", "1", "2") yields
    // <position __type__="FlashPoint" x="1" y="2"/>.
    return "<" + name + R"( __type__="FlashPoint" x=")" + x + R"(" y=")" + y + R"("/>)";
}

// An item bag: its config's attributes, then its other members, and its own text members.
std::string Item(const std::string& config, const std::string& members = Point("position", "1", "2"),
                 const std::string& attributes = "") {
    // The extra attributes go on the outer bag and the config text goes on a nested config
    // element. The default members are a position at (1, 2), which is why most expected messages
    // read "at (1, 2)". Items whose members replace that position, such as ground outlines and
    // ropes, get messages with no "at" part.
    return R"(<__0 __type__="NSMutableDictionary" )" + attributes +
           R"(><config __type__="NSMutableDictionary" )" + config + "/>" + members + "</__0>";
}

// Callers name the entries __0, __1, __2 in order, and the expected messages cite them by index,
// as "points/2" or "shapes/0/vertices/2".
std::string List(const std::string& name, const std::string& entries) {
    return "<" + name + R"( __type__="NSMutableArray">)" + entries + "</" + name + ">";
}

// A level file of one layer holding the item and one background (the backgrounds' bag members
// and its text members are given), and the level properties' attributes (960 x 640 level pixels
// unless given: a level size of 960, so positions reach 7680 level pixels, 256 m).
std::string LevelOf(const std::string& item, const std::string& background = "",
                    const std::string& size = R"(Width="960" Height="640")",
                    const std::string& backgroundText = R"(rotation="0")") {
    // The children list takes the item text as given, so a case can concatenate two Item results
    // to put both items in the one layer.
    const std::string layer = R"(<__0 __type__="NSMutableDictionary">)" + List("children", item) + "</__0>";
    // The background text goes on an McBack bag, and the expected messages call it "background 0
    // (McBack)". With no background members given it sits at (480, 320), which is half of the
    // default 960 x 640 and well within reach. backgroundText defaults to rotation="0".
    const std::string backgrounds = List(
        "backgrounds", R"(<__0 __type__="NSMutableDictionary" type="McBack" )" + backgroundText + ">" +
                           (background.empty() ? Point("position", "480", "320") : background) + "</__0>");
    // The size text is spliced raw into the levelProperties start tag. A case can therefore end
    // the attributes early and add a child element, as "a width that is a point" does by ending
    // its text with "/" before this closing ">".
    return R"(<level __type__="Level">)" + List("items", layer) +
           R"(<levelProperties __type__="NSMutableDictionary" )" + size + ">" + backgrounds +
           "</levelProperties></level>";
}

// Reads the level file under the name "f.xml"; the failure's message, or empty when it reads.
std::string Refusal(const std::string& text) {
    // The reader reads from a stream, so the test text is wrapped in an istringstream rather than
    // written to a file.
    std::istringstream stream(text);
    try {
        // Read's result is discarded; only whether it throws matters here.
        LevelXmlReader::Read(stream, "f.xml");
    } catch (const Pelmora2D::InvalidDataException& failure) {
        // The message already carries the "f.xml: " prefix, which ExpectRefusals adds to each
        // non-empty expectation before comparing.
        return failure.what();
    }
    // Only InvalidDataException is caught. Any other exception leaves Refusal, and gtest reports
    // it as an error in the test rather than as a passing empty result.
    return {};
}

// One row of a refusal table: a label, the level text and the expected message.
struct Case {
    // Shown by SCOPED_TRACE, so a failing row can be found by its label.
    const char* What;
    std::string Level;
    std::string Message;  // without the leading "f.xml: "; empty: the level reads
};

// Every row is checked with EXPECT_EQ, which does not stop the test, so one failing row does not
// hide the rows after it.
void ExpectRefusals(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // An empty expectation requires Read to finish without an InvalidDataException. Any other
        // expectation requires the exact message, prefix included.
        EXPECT_EQ(Refusal(c.Level), c.Message.empty() ? "" : "f.xml: " + c.Message);
    }
}

// Every number of a level reaches the game finite: a point anywhere, and each member the game reads
// as a float, whatever item or background holds it. The level's size is above zero as well.
TEST(LevelRulesTest, EveryNumberOfALevelIsFinite) {
    // Points are reported as (x, y), while single members are quoted as their text, so "-infinity"
    // and "1e39" appear verbatim in the messages below.
    const std::string notPoint = ", which is not a finite point.";
    const std::string notNumber = ", which is not a finite number.";
    // There is no trailing space here, so the cases that extend this string begin their own
    // attribute text with a space.
    const std::string hinge = R"(type="editorRevoluteJoint" id="h")";
    // The id "NaN" passes because ids are not read as numbers. The text "abc" for a rotation is
    // not refused here either: these rules refuse only text that parses to a non-finite number.
    ExpectRefusals({
        {"an item's position",
         LevelOf(Item(R"(type="circle" id="c" radius="1")", Point("position", "NaN", "2"))),
         "The circle item 'c' at (NaN, 2) has \"position\" = (NaN, 2)" + notPoint},
        {"a body's shape vertex",
         LevelOf(
             Item(R"(type="body" id="b")",
                  Point("position", "1", "2") +
                      List("shapes", R"(<__0 __type__="NSMutableDictionary">)" +
                                         List("vertices", Point("__0", "0", "0") + Point("__1", "1", "0") +
                                                              Point("__2", "1", "Infinity")) +
                                         "</__0>"))),
         "The body item 'b' at (1, 2) has \"shapes/0/vertices/2\" = (1, Infinity)" + notPoint},
        {"a hinge's point", LevelOf(Item(hinge, Point("position", "-Infinity", "0"))),
         "The editorRevoluteJoint item 'h' at (-Infinity, 0) has \"position\" = (-Infinity, 0)" + notPoint},
        {"a hinge's lower limit", LevelOf(Item(hinge + R"( lowerAngle="NaN" upperAngle="10")")),
         "The editorRevoluteJoint item 'h' at (1, 2) has \"config/lowerAngle\" = \"NaN\"" + notNumber},
        {"a hinge's upper limit", LevelOf(Item(hinge + R"( upperAngle="Infinity")")),
         "The editorRevoluteJoint item 'h' at (1, 2) has \"config/upperAngle\" = \"Infinity\"" + notNumber},
        {"a motor's speed", LevelOf(Item(hinge + R"( motorSpeed="-infinity")")),
         "The editorRevoluteJoint item 'h' at (1, 2) has \"config/motorSpeed\" = \"-infinity\"" + notNumber},
        // Beyond the float range reads as an infinity.
        {"a motor's torque", LevelOf(Item(hinge + R"( motorSpeed="1" maxMotorTorque="1e39")")),
         "The editorRevoluteJoint item 'h' at (1, 2) has \"config/maxMotorTorque\" = \"1e39\"" + notNumber},
        {"a body's damping", LevelOf(Item(R"(type="circle" radius="1" angularDamping="NaN")")),
         "The circle item at (1, 2) has \"config/angularDamping\" = \"NaN\"" + notNumber},
        {"a fixture's friction", LevelOf(Item(R"(type="circle" radius="1" friction="nan")")),
         "The circle item at (1, 2) has \"config/friction\" = \"nan\"" + notNumber},
        {"a fixture's restitution", LevelOf(Item(R"(type="circle" radius="1" restitution="Infinity")")),
         "The circle item at (1, 2) has \"config/restitution\" = \"Infinity\"" + notNumber},
        {"a circle's radius",
         LevelOf(Item(R"(type="circle" id="c")", Point("position", "1", "2"), R"(radius="NaN")")),
         "The circle item 'c' at (1, 2) has \"radius\" = \"NaN\"" + notNumber},
        {"a ground outline point",
         LevelOf(Item(
             R"(type="plasticine" id="g")",
             List("points", Point("__0", "0", "0") + Point("__1", "5", "0") + Point("__2", "5", "NaN")))),
         "The plasticine item 'g' has \"points/2\" = (5, NaN)" + notPoint},
        {"a spring's rotation", LevelOf(Item(R"(type="circle" clipType="SpringBodyClip" rotation="NaN")")),
         "The circle item at (1, 2) has \"config/rotation\" = \"NaN\"" + notNumber},
        {"a spring's rotation offset",
         LevelOf(Item(R"(type="circle" clipType="SpringBodyClip" rotationOffset="Infinity")")),
         "The circle item at (1, 2) has \"config/rotationOffset\" = \"Infinity\"" + notNumber},
        {"a springy sucker's width", LevelOf(Item(R"(type="circle" clipType="SuckerBodyClip" Width="NaN")")),
         "The circle item at (1, 2) has \"config/Width\" = \"NaN\"" + notNumber},
        {"a rope's extra length",
         LevelOf(Item(R"(type="variableSnot" variableSize="NaN")",
                      Point("start", "1", "1") + Point("end", "2", "2"))),
         "The variableSnot item has \"config/variableSize\" = \"NaN\"" + notNumber},
        {"a hint's text position",
         LevelOf(Item(R"(type="hint")", Point("position", "1", "2") +
                                            R"(<config __type__="NSMutableDictionary" type="hint">)" +
                                            R"(<textData __type__="NSMutableDictionary" text="t">)" +
                                            Point("textPosition", "NaN", "0") + "</textData></config>")),
         "The hint item at (1, 2) has \"config/textData/textPosition\" = (NaN, 0)" + notPoint},
        {"a background's initial scale",
         LevelOf(Item(R"(type="hint")"), Point("position", "0", "0") + R"(<initialScale __type__="null"/>)"),
         ""},
        {"a background's position", LevelOf(Item(R"(type="hint")"), Point("position", "Infinity", "0")),
         "The background 0 (McBack) has \"position\" = (Infinity, 0)" + notPoint},
        {"a background's scale",
         LevelOf(Item(R"(type="hint")"), Point("position", "0", "0") + Point("scale", "NaN", "1")),
         "The background 0 (McBack) has \"scale\" = (NaN, 1)" + notPoint},
        {"a background controller's speed",
         LevelOf(Item(R"(type="hint")"),
                 Point("position", "0", "0") + R"(<config __type__="NSMutableDictionary" speed="NaN"/>)"),
         "The background 0 (McBack) has \"config/speed\" = \"NaN\"" + notNumber},
        {"a background's drift",
         LevelOf(Item(R"(type="hint")"), Point("position", "0", "0") +
                                             R"(<config __type__="NSMutableDictionary" )"
                                             R"(moveOffset="NaN,3"/>)"),
         "The background 0 (McBack) has \"config/moveOffset\" = \"NaN,3\", which is not a finite vector."},
        {"an id that reads as no number", LevelOf(Item(R"(type="circle" id="NaN" radius="1")")), ""},
        {"malformed text, left to the getter's format error",
         LevelOf(Item(R"(type="circle" rotation="abc")")), ""},
    });
}

// Sides must lie from 30 to 9600 level pixels inclusive and be finite. A width of exactly 9600
// reads, while 9601 and 29.99 are refused.
TEST(LevelRulesTest, TheLevelsSizeIsAtLeast30AndAtMost9600LevelPixels) {
    // A hint with no members has no position, so in these cases only the level's size and its
    // background are in play.
    const std::string item = Item(R"(type="hint")", "");
    // Builds the levelProperties attribute text for a given width and height.
    auto size = [](const std::string& width, const std::string& height) {
        return "Width=\"" + width + "\" Height=\"" + height + "\"";
    };
    // Unlike item members, the level's side is reported as a number: "1e-38" in the text comes
    // back as "1E-38" in the message.
    const std::string notSide = ", not a finite number of at least 30 and at most 9600 level pixels.";
    // The reach of the least level, 8 x 30 = 240 level pixels, holds for each coordinate on its
    // own. That is why (240, -240) reads even though its distance from the origin is about 339.
    ExpectRefusals({
        {"a width that is no number", LevelOf(item, "", size("NaN", "640")),
         "The level's \"Width\" is NaN" + notSide},
        {"an infinite height", LevelOf(item, "", size("960", "Infinity")),
         "The level's \"Height\" is Infinity" + notSide},
        {"a width of zero", LevelOf(item, "", size("0", "640")), "The level's \"Width\" is 0" + notSide},
        {"a negative height", LevelOf(item, "", size("960", "-1")), "The level's \"Height\" is -1" + notSide},
        // The fit scale, the screen's width over the level's, would be infinite.
        {"a width of 1e-38", LevelOf(item, "", size("1e-38", "640")),
         "The level's \"Width\" is 1E-38" + notSide},
        {"a height just under the least", LevelOf(item, "", size("960", "29.99")),
         "The level's \"Height\" is 29.99" + notSide},
        {"a width just over the bound", LevelOf(item, "", size("9601", "640")),
         "The level's \"Width\" is 9601" + notSide},
        {"a width at the bound", LevelOf(item, "", size("9600", "640")), ""},
        // Its bound is 8 x 30 = 240 level pixels: what it holds must stay near the origin.
        {"the least level", LevelOf(item, Point("position", "240", "-240"), size("30", "30")), ""},
        {"past the least level's reach", LevelOf(item, Point("position", "241", "0"), size("30", "30")),
         "The background 0 (McBack) has \"position\" = (241, 0), which lies farther from the origin than a "
         "level reaches (8 level sizes, 240 level pixels)."},
        // What the builder reads of a size that is not text is 0.
        {"a width that is a point",
         LevelOf(item, "", R"(Height="640"><Width __type__="FlashPoint" x="1" y="1"/)"),
         "The level's \"Width\" is 0" + notSide},
        // A missing size is the builder's key-not-found error.
        {"no height", LevelOf(item, "", R"(Width="960")"), ""},
    });
}

// Positions and sizes stay within 8 level sizes of the origin: 8 x 960 = 7680 level pixels, 256 m,
// for this 960 x 640 level. Item points and radii are metres; config points and sizes, and
// backgrounds, are level pixels. Scales are factors, not positions.
TEST(LevelRulesTest, PositionsAndSizesLieWithinEightLevelSizesOfTheOrigin) {
    // Suffix for points beyond reach; each case appends the bound in metres or in level pixels,
    // depending on the unit of the member.
    const std::string far = ", which lies farther from the origin than a level reaches (8 level sizes, ";
    // Suffix for single lengths, such as a radius or a width, that exceed the reach.
    const std::string larger = ", which is larger than a level reaches (8 level sizes, ";
    // A circle with radius 1 placed at (x, y), whose message names it 'c' and shows its position.
    auto circleAt = [](const std::string& x, const std::string& y) {
        return Item(R"(type="circle" id="c" radius="1")", Point("position", x, y));
    };
    // A three-point ground outline whose second point is (x, 0); the message reports that point as
    // "points/1".
    auto ground = [](const std::string& x) {
        return Item(R"(type="plasticine" id="g")",
                    List("points", Point("__0", "0", "0") + Point("__1", x, "0") + Point("__2", "0", "5")));
    };
    // The 960 x 640 level reaches 7680 level pixels or 256 m, which is 30 level pixels per metre.
    // The check is per coordinate, so (256, -256) reads. A text position of 7000 passes because
    // config points are level pixels: taken as metres, it would exceed 256. The last case's reach
    // is 8 x 2400 = 19200 level pixels, which is 640 m, so a circle at x = 600 reads.
    ExpectRefusals({
        {"an item at the bound", LevelOf(circleAt("256", "-256")), ""},
        {"an item just past it", LevelOf(circleAt("1", "-256.1")),
         "The circle item 'c' at (1, -256.1) has \"position\" = (1, -256.1)" + far + "256 m)."},
        // A ground outline 60 km long.
        {"a ground outline 60 km long", LevelOf(ground("30000")),
         "The plasticine item 'g' has \"points/1\" = (30000, 0)" + far + "256 m)."},
        // A rope 9,000 km long.
        {"a rope 9,000 km long",
         LevelOf(Item(R"(type="snot" id="r")", Point("start", "0", "0") + Point("end", "9e6", "0"))),
         "The snot item 'r' has \"end\" = (9000000, 0)" + far + "256 m)."},
        {"a radius just over the bound",
         LevelOf(Item(R"(type="circle" id="c")", Point("position", "1", "2"), R"(radius="256.1")")),
         "The circle item 'c' at (1, 2) has \"radius\" = \"256.1\"" + larger + "256 m)."},
        {"a radius at the bound",
         LevelOf(Item(R"(type="circle" id="c")", Point("position", "1", "2"), R"(radius="256")")), ""},
        {"a shape's radius over it",
         LevelOf(Item(R"(type="body" id="b")",
                      Point("position", "1", "2") + List("shapes", R"(<__0 __type__="NSMutableDictionary" )"
                                                                   R"(radius="300"/>)"))),
         "The body item 'b' at (1, 2) has \"shapes/0/radius\" = \"300\"" + larger + "256 m)."},
        {"a sucker's bar just over it",
         LevelOf(Item(R"(type="circle" clipType="SuckerBodyClip" Width="7681")")),
         "The circle item at (1, 2) has \"config/Width\" = \"7681\"" + larger + "7680 level pixels)."},
        {"a rope's extra length over it",
         LevelOf(Item(R"(type="variableSnot" variableSize="-8000")",
                      Point("start", "1", "1") + Point("end", "2", "2"))),
         "The variableSnot item has \"config/variableSize\" = \"-8000\"" + larger + "7680 level pixels)."},
        {"a hint's font size over it",
         LevelOf(Item(R"(type="hint")",
                      Point("position", "1", "2") + R"(<config __type__="NSMutableDictionary" type="hint">)" +
                          R"(<textData __type__="NSMutableDictionary" fontSize="2000000000"/>)" +
                          "</config>")),
         "The hint item at (1, 2) has \"config/textData/fontSize\" = \"2000000000\"" + larger +
             "7680 level pixels)."},
        // Level pixels: as far as metres reach would be refused.
        {"a hint's text far off in level pixels",
         LevelOf(Item(R"(type="hint")", Point("position", "1", "2") +
                                            R"(<config __type__="NSMutableDictionary" type="hint">)" +
                                            R"(<textData __type__="NSMutableDictionary" text="t">)" +
                                            Point("textPosition", "7000", "0") + "</textData></config>")),
         ""},
        {"a background past the bound", LevelOf(Item(R"(type="hint")"), Point("position", "7681", "0")),
         "The background 0 (McBack) has \"position\" = (7681, 0)" + far + "7680 level pixels)."},
        {"a background's drift past it",
         LevelOf(
             Item(R"(type="hint")"),
             Point("position", "0", "0") + R"(<config __type__="NSMutableDictionary" moveOffset="0,9000"/>)"),
         ""},  // an offset, checked for finiteness only
        // A scale is a factor, with a range of its own.
        {"a scale far off",
         LevelOf(Item(R"(type="hint")", Point("position", "1", "2") +
                                            R"(<config __type__="NSMutableDictionary" type="hint">)" +
                                            Point("scale", "100", "-100") + "</config>")),
         ""},
        // The bound grows with the level: 8 x 2400 level pixels is 640 m.
        {"far out in a large level", LevelOf(circleAt("600", "0"), "", R"(Width="2400" Height="1350")"), ""},
    });
}

// Members with a meaning keep its range, wherever they stand, so that what the game makes of them
// stays finite: angles within 10 turns (3600 degrees) either way, turning speeds within 1000
// either way, a motor's torque from 0 to 1e9 N m, scale factors from 0.01 to 100 in size (a block's
// "scaleX" from 0 to 100), a friction and a damping at least 0, a restitution from 0 to 10, a layer
// within 1000 either way and the other integers within their types.
TEST(LevelRulesTest, MembersKeepTheRangeOfTheirMeaning) {
    // Passed as LevelOf's size text so that the background's text can be given as the fourth
    // argument.
    const std::string size = R"(Width="960" Height="640")";
    // Unlike the earlier hinge string, this one ends in a space so that attributes can follow it
    // directly.
    const std::string hinge = R"(type="editorRevoluteJoint" id="h" )";
    const std::string circle = R"(type="circle" id="c" radius="1" )";
    // The range messages give the bounds, and each bound itself is accepted, as the "at the bound"
    // cases check.
    const std::string angles = ", which is outside the range of an angle, -3600 to 3600 degrees.";
    // The suffix stops before its unit: a hinge's motor speed adds " radians per second.", while a
    // background's speed adds only ".".
    const std::string speeds = ", which is outside the range of a turning speed, -1000 to 1000";
    const std::string torques = ", which is outside the range of a motor torque, 0 to 1000000000 N m.";
    // Zero and magnitudes under 0.01 are refused on either sign: -0.01 reads, while 0 and 100.01
    // are refused.
    const std::string factors =
        ", which is outside the range of a scale factor, -100 to -0.01 or 0.01 to 100.";
    const std::string layers = ", which is outside the range of a layer, -1000 to 1000.";
    // The item's own config text is empty, and a second config bag follows among its members,
    // holding the type, the id and a scale point. The expected messages name the circle 'c' given
    // by that second bag.
    auto scaled = [](const std::string& x, const std::string& y) {
        return LevelOf(Item("", Point("position", "1", "2") +
                                    R"(<config __type__="NSMutableDictionary" type="circle" id="c">)" +
                                    Point("scale", x, y) + "</config>"));
    };
    // A hint's text bag with the colour.
    auto hintColour = [](const std::string& colour) {
        // The colour sits in a textData3 bag under the hint's config, so the message path reads
        // "config/textData3/color".
        return LevelOf(Item(R"(type="hint")", Point("position", "1", "2") +
                                                  R"(<config __type__="NSMutableDictionary" type="hint">)" +
                                                  R"(<textData3 __type__="NSMutableDictionary" color=")" +
                                                  colour + R"("/></config>)"));
    };
    // A layer is bounded to ±1000, not by its int type: -2147483648 is refused as a layer.
    // Collision bits span the full 32-bit signed range, filter groups the 16-bit range, and a
    // hint's colour the 32-bit unsigned range, so 4294967295 reads while -1 is refused. A block's
    // scaleX runs from 0 to 100. Friction and damping only need to be at least 0, so 1e30 passes.
    // Restitution runs from 0 to 10. A body's own friction is checked at config/friction, as for
    // any other item.
    ExpectRefusals({
        {"an angle at the bound", LevelOf(Item(circle + R"(rotation="3600" rotationOffset="-3600")")), ""},
        {"an angle just past it", LevelOf(Item(hinge + R"(lowerAngle="-3600.001" upperAngle="0")")),
         "The editorRevoluteJoint item 'h' at (1, 2) has \"config/lowerAngle\" = \"-3600.001\"" + angles},
        {"a background turned at the bound", LevelOf(Item(R"(type="hint")"), "", size, R"(rotation="-3600")"),
         ""},
        {"a turning speed at the bound", LevelOf(Item(hinge + R"(motorSpeed="-1000" maxMotorTorque="1e9")")),
         ""},
        {"a turning speed just past it", LevelOf(Item(hinge + R"(motorSpeed="1000.001")")),
         "The editorRevoluteJoint item 'h' at (1, 2) has \"config/motorSpeed\" = \"1000.001\"" + speeds +
             " radians per second."},
        {"a background's turning speed past it",
         LevelOf(Item(R"(type="hint")"),
                 Point("position", "0", "0") + R"(<config __type__="NSMutableDictionary" speed="-1e30"/>)"),
         "The background 0 (McBack) has \"config/speed\" = \"-1e30\"" + speeds + "."},
        {"a torque just past the bound", LevelOf(Item(hinge + R"(motorSpeed="1" maxMotorTorque="1.0001e9")")),
         "The editorRevoluteJoint item 'h' at (1, 2) has \"config/maxMotorTorque\" = \"1.0001e9\"" + torques},
        // Box2D would push it with the torque's size at every step, whatever its speed.
        {"a negative torque", LevelOf(Item(hinge + R"(motorSpeed="1" maxMotorTorque="-0.001")")),
         "The editorRevoluteJoint item 'h' at (1, 2) has \"config/maxMotorTorque\" = \"-0.001\"" + torques},
        {"a scale at the bounds", scaled("-0.01", "100"), ""},
        {"a scale past the bound", scaled("1", "100.01"),
         "The circle item 'c' at (1, 2) has \"config/scale\" = (1, 100.01)" + factors},
        {"a scale of 0", scaled("0", "1"),
         "The circle item 'c' at (1, 2) has \"config/scale\" = (0, 1)" + factors},
        {"a background's initial scale of 0",
         LevelOf(Item(R"(type="hint")"), "", size, R"(initialScale="0")"),
         "The background 0 (McBack) has \"initialScale\" = \"0\"" + factors},
        {"a block's scale at the bound",
         LevelOf(Item(circle + R"(clipType="DragableBodyClip" scaleX="100")")), ""},
        {"a block's negative scale", LevelOf(Item(circle + R"(clipType="DragableBodyClip" scaleX="-1")")),
         "The circle item 'c' at (1, 2) has \"config/scaleX\" = \"-1\", which is outside the range of a "
         "block's "
         "scale factor, 0 to 100."},
        // Box2D mixes two frictions as the square root of their product, and slows a body by
        // 1 / (1 + step x damping); a bounce multiplies the speed two shapes meet at.
        {"a friction, restitution and damping at their least",
         LevelOf(Item(circle + R"(friction="0" restitution="0" angularDamping="0")")), ""},
        {"a large friction and damping, a restitution at its bound",
         LevelOf(Item(circle + R"(friction="1e30" restitution="10" angularDamping="1e30")")), ""},
        {"a negative friction on a floor slab",
         LevelOf(Item(R"(type="polygon" id="floor" friction="-1")")),
         "The polygon item 'floor' at (1, 2) has \"config/friction\" = \"-1\", which is outside the range of a "
         "friction, at least 0."},
        {"a restitution of 1e38 on a floor slab",
         LevelOf(Item(R"(type="polygon" id="floor" restitution="1e38")")),
         "The polygon item 'floor' at (1, 2) has \"config/restitution\" = \"1e38\", which is outside the range "
         "of a restitution, 0 to 10."},
        {"a restitution just past its bound", LevelOf(Item(circle + R"(restitution="10.001")")),
         "The circle item 'c' at (1, 2) has \"config/restitution\" = \"10.001\", which is outside the range of a "
         "restitution, 0 to 10."},
        {"a negative restitution", LevelOf(Item(circle + R"(restitution="-0.1")")),
         "The circle item 'c' at (1, 2) has \"config/restitution\" = \"-0.1\", which is outside the range of a "
         "restitution, 0 to 10."},
        {"a negative damping on a hero",
         LevelOf(Item(R"(type="circle" id="hero" clipType="HeroBodyClip" radius="0.5" angularDamping="-1e-9")")),
         "The circle item 'hero' at (1, 2) has \"config/angularDamping\" = \"-1e-9\", which is outside the range "
         "of a damping, at least 0."},
        {"a body's friction, which its shapes take",
         LevelOf(Item(R"(type="body" id="b" friction="-0.5")",
                      Point("position", "1", "2") + List("shapes", R"(<__0 __type__="NSMutableDictionary" )"
                                                                   R"(radius="1"/>)"))),
         "The body item 'b' at (1, 2) has \"config/friction\" = \"-0.5\", which is outside the range of a "
         "friction, at least 0."},
        {"a layer at the bounds", LevelOf(Item(circle + R"(z="-1000")") + Item(circle + R"(z="1000")")), ""},
        {"a layer just past it", LevelOf(Item(circle + R"(z="1001")")),
         "The circle item 'c' at (1, 2) has \"config/z\" = \"1001\"" + layers},
        // The flower puts its head one layer below its own.
        {"the least int as a layer",
         LevelOf(Item(circle + R"(clipType="SpikesFlowerBodyClip" z="-2147483648")")),
         "The circle item 'c' at (1, 2) has \"config/z\" = \"-2147483648\"" + layers},
        {"a background's layer past it",
         LevelOf(Item(R"(type="hint")"),
                 Point("position", "0", "0") +
                     R"(<config __type__="NSMutableDictionary" z="99999999999999999999"/>)"),
         "The background 0 (McBack) has \"config/z\" = \"99999999999999999999\"" + layers},
        {"collision bits at the ends of 32 bits",
         LevelOf(Item(circle + R"(categoryBits="-2147483648" maskBits="2147483647" filterGroup="-32768")")),
         ""},
        {"collision bits past 32 bits", LevelOf(Item(circle + R"(maskBits="4294967295")")),
         "The circle item 'c' at (1, 2) has \"config/maskBits\" = \"4294967295\", which is outside the range "
         "of a "
         "32-bit integer, -2147483648 to 2147483647."},
        {"a collision group past 16 bits", LevelOf(Item(circle + R"(filterGroup="32768")")),
         "The circle item 'c' at (1, 2) has \"config/filterGroup\" = \"32768\", which is outside the range "
         "of a "
         "16-bit integer, -32768 to 32767."},
        {"a hint's colour at the bound", hintColour("4294967295"), ""},
        {"a hint's colour past it", hintColour("-1"),
         "The hint item at (1, 2) has \"config/textData3/color\" = \"-1\", which is outside the range of a "
         "32-bit "
         "unsigned integer, 0 to 4294967295."},
        // A portal's colour is a name; a layer that reads as no integer is the getter's format error.
        {"a portal's colour", LevelOf(Item(circle + R"(clipType="TeleportBodyClip" color="-1")")), ""},
        {"a layer that reads as no integer", LevelOf(Item(circle + R"(z="1.5")")), ""},
    });
}

}  // namespace
}  // namespace Velvane::Content
