/*
 * Picks the one folder the game saves into by trying candidates in a fixed order and keeping the
 * first where a folder can be created and a small file written and removed. Choose sets the order,
 * Candidate builds each path, and TryCreateDirectory proves a candidate writable through the given
 * IFileSystem. IsInsideMacAppBundle decides whether the program's own folder is tried at all.
 */
#include "saving/SaveFolder.h"

#include <algorithm>
#include <vector>

#include "engine/util/Exceptions.h"
#include "engine/util/TextCase.h"
#include "saving/RandomIdentifier.h"

namespace Velvane::Saving {

namespace {

// An empty system folder gives just the folder name, so that candidate resolves against the
// working directory.
std::filesystem::path Candidate(const std::filesystem::path& systemFolder) {
    return systemFolder.empty() ? std::filesystem::path(std::string(SaveFolder::FolderName))
                                : systemFolder / std::string(SaveFolder::FolderName);
}

}  // namespace

std::filesystem::path SaveFolder::Choose(const SystemFolders& folders, IFileSystem& fileSystem) {
    // A program folder inside a bundle is passed over, and the search starts with Documents.
    if (!IsInsideMacAppBundle(folders.ProgramFolder)) {
        std::filesystem::path beside = Candidate(folders.ProgramFolder);
        if (TryCreateDirectory(beside, fileSystem)) {
            return beside;
        }
    }
    // Documents is tried before local application data; an empty entry still yields a relative
    // candidate through Candidate.
    for (const auto* systemFolder : {&folders.Documents, &folders.LocalApplicationData}) {
        std::filesystem::path candidate = Candidate(*systemFolder);
        if (TryCreateDirectory(candidate, fileSystem)) {
            return candidate;
        }
    }
    // The working directory is returned without a write test, so later writes there may still
    // fail.
    return ".";
}

bool SaveFolder::TryCreateDirectory(const std::filesystem::path& folder, IFileSystem& fileSystem) {
    try {
        fileSystem.CreateDirectories(folder);
        // The random suffix keeps the test file from clashing with a file already in the folder.
        std::filesystem::path testFile = folder / (std::string(WriteTestPrefix) + NewRandomIdentifier());
        fileSystem.WriteFile(testFile, "test");
        fileSystem.DeleteFile(testFile);
        return true;
    } catch (const Pelmora2D::IOException&) {
        return false;
    } catch (const Pelmora2D::UnauthorizedAccessException&) {
        return false;
    }
}

bool SaveFolder::IsInsideMacAppBundle(const std::filesystem::path& programFolder) {
    // The folder names from the program folder up to the root, nearest first.
    std::vector<std::string> names;
    // lexically_normal folds "." and ".." parts first, so they cannot break up a
    // MacOS/Contents/.app run.
    for (const auto& part : programFolder.lexically_normal()) {
        std::string name = part.string();
        // The root part "/" and the empty part left by a trailing separator are not folder names.
        if (!name.empty() && name != "/") {
            names.push_back(std::move(name));
        }
    }
    std::reverse(names.begin(), names.end());
    static constexpr std::string_view kBundleSuffix = ".app";
    // Example: "/Apps/Game.app/Contents/MacOS" gives MacOS, Contents, Game.app, Apps after the
    // reverse, and i = 0 matches; the bound i + 2 < size keeps the three-name window inside the
    // list.
    for (std::size_t i = 0; i + 2 < names.size(); ++i) {
        if (Pelmora2D::TextCase::EqualsIgnoreCase(names[i], "MacOS") &&
            Pelmora2D::TextCase::EqualsIgnoreCase(names[i + 1], "Contents") &&
            names[i + 2].size() >= kBundleSuffix.size() &&
            Pelmora2D::TextCase::EndsWithIgnoreCase(names[i + 2], kBundleSuffix)) {
            return true;
        }
    }
    return false;
}

}  // namespace Velvane::Saving
