/*
 * Maps a level name to a shared Level record, reading each key's file at most once while the read
 * succeeds. The name is cut to its last path segment, which is the cache key. On a miss, the key
 * becomes a path under the content root and the aspect ratio folder, the file loader opens it and
 * LevelXmlReader parses it. The record is stored only after the parse returns, so a thrown failure
 * leaves the map unchanged.
 */
#include "content/level/LevelsCache.h"

#include "content/config/VelvaneConfig.h"
#include "content/level/LevelXmlReader.h"
#include "engine/content/IFileLoader.h"
#include "engine/content/PathUtil.h"
#include "engine/content/PelmoraContentManager.h"

namespace Velvane::Content {

namespace {

constexpr std::string_view kFolderPrefix = "Levels/";

}  // namespace

LevelsCache::LevelsCache() : LevelsCache(Pelmora2D::Content::ContentServices::FromGame()) {}

LevelsCache::LevelsCache(Pelmora2D::Content::ContentServices services) : services_(services) {}

std::string LevelsCache::CorrectName(std::string_view name) {
    // Both separators count, so "a/b\\level3iPhone" gives "level3iPhone"; a name with neither is
    // its own key.
    std::size_t separator = name.find_last_of("/\\");
    return std::string(separator == std::string_view::npos ? name : name.substr(separator + 1));
}

std::string LevelsCache::LevelName(int levelFileNumber) {
    return "level" + std::to_string(levelFileNumber) + "iPhone";
}

std::string LevelsCache::LevelPath(std::string_view contentRoot, std::string_view aspectName,
                                   std::string_view key) {
    using Pelmora2D::Content::PathUtil::ChangeExtension;
    using Pelmora2D::Content::PathUtil::Combine;
    std::string folder = Combine(contentRoot, kFolderPrefix);
    return ChangeExtension(Combine(folder, Combine(aspectName, key)), ".xml");
}

std::string LevelsCache::PathOf(std::string_view key) const {
    // The root and aspect ratio are read on every call, so changing them affects only keys not yet
    // cached.
    return LevelPath(services_.ContentManager->RootDirectory(), VelvaneConfig::AspectRatio().Name, key);
}

std::shared_ptr<Level> LevelsCache::Load(std::string_view name) {
    std::string key = CorrectName(name);
    if (auto found = levels_.find(key); found != levels_.end()) {
        return found->second;
    }
    std::string path = PathOf(key);
    std::unique_ptr<std::istream> stream = services_.FileLoader->OpenFile(path);
    // The full path, not the key, goes to the reader so that its file-wide failures name the file.
    std::shared_ptr<Level> level = LevelXmlReader::Read(*stream, path);
    levels_[key] = level;
    return level;
}

}  // namespace Velvane::Content
