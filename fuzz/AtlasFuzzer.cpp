// A texture atlas description from arbitrary bytes. A bad one may only be an InvalidDataException
// naming the atlas, with no texture requested; a good one gives named sprites and clips that share
// one texture, clips with at least one frame, and no NaN anywhere.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/content/TexturePackerAtlasReader.h"
#include "engine/util/Exceptions.h"
#include "fuzz/ContentFuzzSupport.h"

using Velvane::Fuzzing::Check;

namespace {

bool IsNumber(Pelmora2D::Vector2 v) {
    return !std::isnan(v.X) && !std::isnan(v.Y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    auto texture = std::make_shared<Velvane::Fuzzing::StandInTexture>();
    int requests = 0;
    try {
        auto resources = Pelmora2D::Content::TexturePackerAtlasReader::Read(
            stream, "f", 0.5f, "Graphics",
            [&](const std::string& path) {
                Check(path.rfind("Graphics/f/", 0) == 0);
                ++requests;
                return texture;
            },
            {}, "f/f.json");
        Check(requests == (resources.empty() ? 0 : 1));
        for (const auto& resource : resources) {
            auto record = Pelmora2D::Content::TextureDataOf(resource);
            Check(record->Name.rfind("f/", 0) == 0 && record->Texture == texture);
            Check(record->Scale > 0);  // NaN fails too
            if (auto sprite = std::get_if<std::shared_ptr<Pelmora2D::Visual::SpriteData>>(&resource)) {
                Check(IsNumber((*sprite)->Anchor));
            } else {
                auto clip = std::get<std::shared_ptr<Pelmora2D::Visual::MovieClipData>>(resource);
                Check(!clip->Frames.empty() && IsNumber(clip->Anchor));
                for (const auto& frame : clip->Frames) {
                    Check(IsNumber(frame.Offset));
                }
            }
        }
    } catch (const Pelmora2D::InvalidDataException& failure) {
        Check(std::string(failure.what()).rfind("f/f.json: ", 0) == 0);
        Check(requests == 0);
    }
    return 0;
}
