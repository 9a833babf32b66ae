#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "content/level/Level.h"
#include "engine/content/ContentServices.h"

namespace Velvane::Content {

// The levels one play screen reads: a level name ("level12iPhone") is looked up as
// "<content root>/Levels/<aspect ratio folder>/<name>.xml" (no folder for the unnamed aspect ratio)
// and read once; later requests for the same key return the same record, which the gameplay may
// extend. A failed read stores nothing.
class LevelsCache {
public:
    // The running game's file loader and content manager.
    LevelsCache();
    // Explicit services (tools and tests); both must outlive the cache.
    explicit LevelsCache(Pelmora2D::Content::ContentServices services);

    // The level of name, read on the first request for its key. Failures of the file loader
    // (FileNotFoundException) and of the reader pass through.
    std::shared_ptr<Level> Load(std::string_view name);

    // The key of a level name: its last segment after "/" or "\".
    static std::string CorrectName(std::string_view name);

    // The name of a level file number's level: "level" + number + "iPhone".
    static std::string LevelName(int levelFileNumber);

    // The file of a level key: contentRoot + "Levels/" + aspectName + key with the extension
    // ".xml" (replacing one the key has). "/" joins the parts where needed; an empty aspect name
    // adds no folder.
    static std::string LevelPath(std::string_view contentRoot, std::string_view aspectName,
                                 std::string_view key);

    // The file a level key is read from now: under the content manager's current root and the
    // configured aspect ratio's folder.
    std::string PathOf(std::string_view key) const;

private:
    Pelmora2D::Content::ContentServices services_;
    std::map<std::string, std::shared_ptr<Level>, std::less<>> levels_;
};

}  // namespace Velvane::Content
