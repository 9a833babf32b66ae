/*
 * Builds achievement names from the chapter-perfect pattern, turning a zero-based chapter index
 * into the one-based number the pattern expects.
 */
#include "progress/Achievements.h"

#include "engine/util/CompositeFormat.h"

namespace Velvane::Gameplay {

std::string Achievements::GetChapterPerfect(int chapter) {
    return Pelmora2D::CompositeFormat::Format(ChapterPerfectFormat, {chapter + 1});
}

}  // namespace Velvane::Gameplay
