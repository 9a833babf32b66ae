#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/content/SectionArt.h"

namespace Velvane::Tools::SampleContent {

// One part's state in one frame of a timeline, in design units and degrees.
struct PartPose {
    float X = 0;
    float Y = 0;
    float Rotation = 0;
    float Scale = 1;
    float Alpha = 1;
};

struct Bounds {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
};

// The timeline of one generated clip: its parts in the order the clip adds them and a short loop
// of frames that moves them as their kind suggests (lights pulse, grass sways, backgrounds drift).
struct Timeline {
    std::string Id;                    // "section/ClassName"
    std::vector<std::string> Parts;    // part names
    std::vector<std::string> Sources;  // each part's art path or nested clip id
    std::vector<bool> Nested;          // whether the part is a nested generated clip
    std::vector<std::vector<PartPose>> Frames;
    Bounds Extent;  // of frame 0, around the clip's origin
};

// The timeline of the generated clip with that id; its art and nested clips must exist in
// sections (an InvalidOperationException names what is missing).
Timeline MakeTimeline(std::string_view id, const std::vector<SectionArt>& sections);

// A section's "animations.xml" holding the timelines.
std::string AnimationFile(const std::vector<Timeline>& timelines);

}  // namespace Velvane::Tools::SampleContent
