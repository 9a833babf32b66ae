// A level file from arbitrary bytes, read the way the level cache reads it. A bad file may only be
// one of the reader's own failures; a good one is a Level with both of its parts.
#include <cstdint>
#include <sstream>
#include <string>

#include "content/level/LevelXmlReader.h"
#include "engine/util/Exceptions.h"
#include "fuzz/ContentFuzzSupport.h"

using Velvane::Fuzzing::Check;

namespace {

// A list index may reach 100000, so a few bytes can ask for a few megabytes; larger inputs than
// libFuzzer's default length would mostly measure the allocator.
constexpr std::size_t kMaxInput = 4096;

// Every value of the tree, rendered, so that the whole of it is reachable and well formed.
void Walk(const Velvane::Content::Value& value) {
    if (auto bag = value.AsHashtable()) {
        for (const auto& entry : *bag) {
            Walk(entry.second);
        }
        Check(!bag->ToString().empty() || bag->Count() == 0);
    } else if (auto list = value.AsList()) {
        for (const auto& entry : *list) {
            Walk(entry);
        }
    } else if (auto level = value.AsLevel()) {
        Walk(level->Items);
        Walk(level->LevelProperties);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) {
        return 0;
    }
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    try {
        auto level = Velvane::Content::LevelXmlReader::Read(stream, "f/level.xml");
        Check(level != nullptr && level->Items != nullptr && level->LevelProperties != nullptr);
        Walk(Velvane::Content::Value(level));
    } catch (const Pelmora2D::InvalidDataException&) {
    } catch (const Pelmora2D::FormatException&) {
    } catch (const Pelmora2D::OverflowException&) {
    } catch (const Pelmora2D::IndexOutOfRangeException&) {
    }
    return 0;
}
