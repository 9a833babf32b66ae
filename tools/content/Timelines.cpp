/*
 * Makes the looping animation for each generated clip and writes a set of them as an animations
 * XML. MakeTimeline reads a clip's parts from GeneratedClipTable and sizes each part from its art
 * style in the given sections, or from the nested clip's own timeline, built recursively. It then
 * places the parts at rest and poses them over 30 frames by art family. Last, it measures frame
 * 0's extent, which a parent clip uses as the size of this clip. AnimationFile only serialises
 * timelines that are already built.
 */
#include "tools/content/Timelines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "content/clips/GeneratedClipTable.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Tools::SampleContent {

namespace {

using Content::Clips::ClipPart;
using Content::Clips::GeneratedClipTable;
using Content::Clips::PartKind;

// One second of animation at the engine's 30 frames a second.
constexpr int kFrames = 30;
constexpr float kPi = std::numbers::pi_v<float>;

// Extent is centred on the part's origin for art, and for a nested clip it is that clip's frame-0
// extent.
struct PartShape {
    Bounds Extent;  // around the part's own origin
    ArtFamily Family = ArtFamily::Other;
    bool Nested = false;
};

PartShape ShapeOf(const ClipPart& part, const std::vector<SectionArt>& sections) {
    PartShape shape;
    if (part.Kind == PartKind::Clip) {
        Timeline nested = MakeTimeline(part.Source, sections);
        shape.Extent = nested.Extent;
        shape.Nested = true;
        return shape;
    }
    const ArtSymbol* art = FindArt(sections, part.Source);
    // Fails both when the path has no art and when the part's kind disagrees with the symbol, such
    // as a movie-clip part whose art was catalogued as a sprite.
    if (art == nullptr || art->MovieClip != (part.Kind == PartKind::MovieClip)) {
        throw Pelmora2D::InvalidOperationException(
            "No " + std::string(part.Kind == PartKind::MovieClip ? "movie clip" : "sprite") +
            " art for the part " + std::string(part.Source) + ".");
    }
    float w = static_cast<float>(art->Style.Width);
    float h = static_cast<float>(art->Style.Height);
    // A 72 by 40 grass picture gives {-36, -20, 36, 20}.
    shape.Extent = {-w / 2, -h / 2, w / 2, h / 2};
    shape.Family = art->Style.Family;
    return shape;
}

// These families keep their rest pose on the origin, and the ring placement skips them.
bool Layered(ArtFamily family) {
    return family == ArtFamily::Sky || family == ArtFamily::Hills || family == ArtFamily::Canopy ||
           family == ArtFamily::Foreground || family == ArtFamily::LightGlow;
}

PartPose PoseOf(const PartShape& shape, PartPose rest, int part, int frame) {
    // Frame 0 of part 0 has phase 0 and frame 15 has phase pi. Frame 30 would repeat frame 0, so
    // the 30 frames loop smoothly. Each part index shifts the phase by 0.9 radians, so
    // neighbouring parts do not move in step.
    const float phase = 2 * kPi * static_cast<float>(frame) / kFrames + static_cast<float>(part) * 0.9f;
    PartPose pose = rest;
    switch (shape.Family) {
        case ArtFamily::LightGlow:
            // Alpha swings from 0.5 to 1 and scale from 0.95 to 1.05.
            pose.Alpha = 0.75f + 0.25f * std::sin(phase);
            pose.Scale = 1 + 0.05f * std::sin(phase);
            break;
        case ArtFamily::Sky:
        case ArtFamily::Hills:
        case ArtFamily::Canopy:
        case ArtFamily::Foreground:
            // The offset is added to the rest X, so a layer drifts up to 6 units either side of
            // where it rests.
            pose.X += 6 * std::sin(phase);
            break;
        case ArtFamily::Grass:
        case ArtFamily::Leaf:
        case ArtFamily::Flower:
            // Rotation is set from zero rather than added, swinging from -8 to 8 degrees.
            pose.Rotation = 8 * std::sin(phase);
            break;
        case ArtFamily::EyeBall:
            // The doubled phase gives two side-to-side swings a loop, and scale runs from 0.8 to
            // 1.
            pose.X += 3 * std::sin(2 * phase);
            pose.Scale = 0.9f + 0.1f * std::cos(phase);
            break;
        default:
            // A nested clip rocks by up to 4 degrees, while any other art bobs up to 3 units up
            // and down.
            if (shape.Nested) {
                pose.Rotation = 4 * std::sin(phase);
            } else {
                pose.Y += 3 * std::sin(phase);
            }
            break;
    }
    return pose;
}

// Two decimals are plenty for design units and degrees, and keep the file short.
std::string Number(float value) {
    // 3.14159 becomes 3.14, and -0.004 rounds to -0, which the next step turns into 0.
    float rounded = std::round(value * 100) / 100;
    if (rounded == 0) {
        rounded = 0;  // no "-0"
    }
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, rounded);
    return std::string(text, result.ptr);
}

}  // namespace

Timeline MakeTimeline(std::string_view id, const std::vector<SectionArt>& sections) {
    const auto& info = GeneratedClipTable::Get(id);
    Timeline timeline;
    timeline.Id = std::string(id);
    std::vector<PartShape> shapes;
    // The widest or tallest side of any part; 0.3 of it is the radius of the ring the loose parts
    // stand on.
    float largest = 0;
    for (const ClipPart& part : info.Parts) {
        timeline.Parts.emplace_back(part.Name);
        timeline.Sources.emplace_back(part.Source);
        timeline.Nested.push_back(part.Kind == PartKind::Clip);
        shapes.push_back(ShapeOf(part, sections));
        const Bounds& e = shapes.back().Extent;
        largest = std::max({largest, e.Right - e.Left, e.Bottom - e.Top});
    }
    // Resting places: layered pictures on the origin, everything else round it, so the parts of
    // a rose make a flower and two eyeballs stand side by side.
    const int count = static_cast<int>(shapes.size());
    std::vector<PartPose> rest(shapes.size());
    int ring = 0;
    for (const PartShape& shape : shapes) {
        // Parts that are neither layered nor nested make up the ring.
        ring += Layered(shape.Family) || shape.Nested ? 0 : 1;
    }
    int placed = 0;
    for (int i = 0; i < count; ++i) {
        // With fewer than two ring parts, every part stays on the origin.
        if (ring < 2 || Layered(shapes[i].Family) || shapes[i].Nested) {
            continue;
        }
        // Angles start at the top (y is down) and step evenly. For three parts with largest 72 the
        // radius is 21.6, giving (0, -22), (19, 11) and (-19, 11).
        float a = 2 * kPi * static_cast<float>(placed++) / static_cast<float>(ring) - kPi / 2;
        rest[i].X = std::round(std::cos(a) * largest * 0.3f);
        rest[i].Y = std::round(std::sin(a) * largest * 0.3f);
    }
    for (int frame = 0; frame < kFrames; ++frame) {
        std::vector<PartPose> poses;
        for (int i = 0; i < count; ++i) {
            poses.push_back(PoseOf(shapes[i], rest[i], i, frame));
        }
        timeline.Frames.push_back(std::move(poses));
    }
    Bounds& extent = timeline.Extent;
    // Starting from an empty box at the origin keeps the origin inside the extent even when every
    // part lies off it.
    extent = {0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        // Only frame 0 is measured, using its position and scale; rotation is not counted.
        const PartPose& pose = timeline.Frames.front()[i];
        const Bounds& e = shapes[i].Extent;
        extent.Left = std::min(extent.Left, pose.X + e.Left * pose.Scale);
        extent.Top = std::min(extent.Top, pose.Y + e.Top * pose.Scale);
        extent.Right = std::max(extent.Right, pose.X + e.Right * pose.Scale);
        extent.Bottom = std::max(extent.Bottom, pose.Y + e.Bottom * pose.Scale);
    }
    return timeline;
}

std::string AnimationFile(const std::vector<Timeline>& timelines) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<animations>\n";
    for (const Timeline& timeline : timelines) {
        // The element name is the id after its first slash; an id with no slash gives npos + 1,
        // which is 0, so the whole id is used.
        const std::string name = timeline.Id.substr(timeline.Id.find('/') + 1);
        const Bounds& e = timeline.Extent;
        // Bounds are written as "left,top widthxheight", with the corner floored and the size
        // rounded up. An extent of {-36.4, -20, 36, 20} gives "-37,-20 73x40".
        xml += "  <" + name + " type=\"animation\" precalculatedBounds=\"" +
               std::to_string(static_cast<int>(std::floor(e.Left))) + "," +
               std::to_string(static_cast<int>(std::floor(e.Top))) + " " +
               std::to_string(static_cast<int>(std::ceil(e.Right - e.Left))) + "x" +
               std::to_string(static_cast<int>(std::ceil(e.Bottom - e.Top))) + "\">\n";
        xml += "    <children>\n";
        for (const std::string& part : timeline.Parts) {
            xml += "      <" + part + " />\n";
        }
        xml += "    </children>\n    <frames>\n";
        for (const std::vector<PartPose>& frame : timeline.Frames) {
            xml += "      <frame>\n";
            for (std::size_t i = 0; i < frame.size(); ++i) {
                const PartPose& pose = frame[i];
                // Parts[i] names the i-th pose, so every frame must hold one pose per part in part
                // order. The uniform scale is written as both x and y.
                xml += "        <" + timeline.Parts[i] + " position=\"" + Number(pose.X) + "," +
                       Number(pose.Y) + "\" rotation=\"" + Number(pose.Rotation) + "\" scale=\"" +
                       Number(pose.Scale) + "," + Number(pose.Scale) + "\" alpha=\"" + Number(pose.Alpha) +
                       "\" />\n";
            }
            xml += "      </frame>\n";
        }
        xml += "    </frames>\n  </" + name + ">\n";
    }
    xml += "</animations>\n";
    return xml;
}

}  // namespace Velvane::Tools::SampleContent
