#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "content/config/AspectRatio.h"
#include "content/level/Level.h"
#include "tools/content/levels/LevelDescription.h"

namespace Velvane::SampleContent {

// The sample level of a level file number of the level table (the final level included): a ground
// that slopes down to the exit, the exit, then the hero high on the slope, over the backgrounds of
// its chapter's look. A number the table does not know is the table's ArgumentOutOfRangeException.
LevelDescription DescribeLevel(int levelFileNumber);

// The level record of a description for one aspect ratio: the level is as high as the screen
// shows it at that aspect ratio (width / aspect value, rounded).
std::shared_ptr<Content::Level> ExpandLevel(const LevelDescription& description,
                                            const Content::AspectRatio& aspect);

// The file of a level under the content root: "Levels/", the aspect ratio's folder and
// "level<n>iPhone.xml".
std::filesystem::path SampleLevelPath(const std::filesystem::path& contentRoot, int levelFileNumber,
                                      const Content::AspectRatio& aspect);

// Writes the level file of every level file number of the level table into every aspect ratio's
// folder under contentRoot + "Levels/" (made as needed). The same bytes every run.
void WriteSampleLevels(const std::filesystem::path& contentRoot);

}  // namespace Velvane::SampleContent
