/*
 * Turns a texture atlas JSON stream into sprite and movie clip records that share one texture.
 * JsonTreeBuilder receives the parser's events and builds a JsonValue tree that keeps repeated
 * member names, so the duplicate checks in Read can see a frame listed twice. Read takes
 * meta.image and meta.scale first, then walks the frames in file order. Each frame goes either to
 * a named sprite or to a numbered frame of a clip, and the order in which each name first appears
 * is recorded. Records are then built from those groups, and only after every check has passed is
 * the texture loaded, once, and attached to each record.
 */
#include "engine/content/TexturePackerAtlasReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "engine/content/PathUtil.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "engine/util/VectorUtil.h"

namespace Pelmora2D::Content {

namespace {

// A JSON value that keeps every member of an object in file order, repeated names included (the
// atlas must see a frame listed twice). Numbers keep their text so that floats are rounded once,
// straight to single precision.
struct JsonValue {
    enum class Kind { Null, Boolean, Integer, Float, String, Array, Object };

    Kind ValueKind = Kind::Null;
    bool Boolean = false;
    // Stays empty for an unsigned literal above the int64 maximum, whose Kind is still Integer, so
    // ReadInt refuses it while ReadFloat can still parse its Text.
    std::optional<std::int64_t> Integer;  // integer literals that fit 64 bits
    // Floats keep the parser's own text and integers get std::to_string, so ReadFloat always has
    // text to parse.
    std::string Text;                     // string value, or the number as written
    std::vector<JsonValue> Items;         // array elements, or object member values
    // key() pushes each name and the following value event appends exactly one item, so for an
    // object Keys[i] names Items[i]; arrays leave Keys empty.
    std::vector<std::string> Keys;        // object member names, parallel to Items

    bool IsObject() const noexcept { return ValueKind == Kind::Object; }
    bool IsNumber() const noexcept { return ValueKind == Kind::Integer || ValueKind == Kind::Float; }

    // The member of that name; the last one when a name repeats.
    const JsonValue* Find(std::string_view key) const noexcept {
        if (!IsObject()) {
            return nullptr;
        }
        // Scans backwards so the last duplicate wins: with keys {"a","b","a"} Find("a") returns
        // Items[2]; the i-- > 0 form stops cleanly on an empty vector.
        for (std::size_t i = Keys.size(); i-- > 0;) {
            if (Keys[i] == key) {
                return &Items[i];
            }
        }
        return nullptr;
    }
};

// Builds a JsonValue tree from the parser's events. Nesting deeper than kMaxDepth is refused, so
// neither reading nor releasing the tree can exhaust the stack.
class JsonTreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    // Counts open containers: 64 nested objects or arrays are accepted, and a 65th start_object or
    // start_array fails.
    static constexpr std::size_t kMaxDepth = 64;

    bool null() override { return Add(JsonValue{}); }
    bool boolean(bool value) override {
        JsonValue v;
        v.ValueKind = JsonValue::Kind::Boolean;
        v.Boolean = value;
        return Add(std::move(v));
    }
    bool number_integer(number_integer_t value) override {
        JsonValue v;
        v.ValueKind = JsonValue::Kind::Integer;
        v.Integer = value;
        v.Text = std::to_string(value);
        return Add(std::move(v));
    }
    bool number_unsigned(number_unsigned_t value) override {
        JsonValue v;
        v.ValueKind = JsonValue::Kind::Integer;
        // Larger unsigned values keep only their text, so ReadInt rejects them instead of wrapping
        // them to a negative value.
        if (value <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            v.Integer = static_cast<std::int64_t>(value);
        }
        v.Text = std::to_string(value);
        return Add(std::move(v));
    }
    // The parsed double is discarded; keeping the text lets ParseFloat round once to float rather
    // than first to double and then again to float.
    bool number_float(number_float_t /*value*/, const string_t& text) override {
        JsonValue v;
        v.ValueKind = JsonValue::Kind::Float;
        v.Text = text;
        return Add(std::move(v));
    }
    bool string(string_t& value) override {
        JsonValue v;
        v.ValueKind = JsonValue::Kind::String;
        v.Text = std::move(value);
        return Add(std::move(v));
    }
    bool binary(binary_t& /*value*/) override { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t /*elements*/) override { return Open(JsonValue::Kind::Object); }
    bool key(string_t& value) override {
        // The parser emits key only inside an object, so open_.back() is that object.
        open_.back().Keys.push_back(std::move(value));
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t /*elements*/) override { return Open(JsonValue::Kind::Array); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& failure) override {
        // Returning false stops sax_parse; the library's message becomes the reported reason.
        return Fail(failure.what());
    }

    // Moves the tree out, so a second call returns an empty Null value.
    JsonValue TakeRoot() { return std::move(root_); }
    const std::string& Failure() const noexcept { return failure_; }

private:
    bool Open(JsonValue::Kind kind) {
        // Checked before pushing, so the refused container never enters open_ and nothing deeper
        // is built.
        if (open_.size() >= kMaxDepth) {
            return Fail("the maximum depth of " + std::to_string(kMaxDepth) + " nested values is exceeded");
        }
        JsonValue v;
        v.ValueKind = kind;
        open_.push_back(std::move(v));
        return true;
    }
    bool Close() {
        // The finished container is taken off the stack and handed to Add, which places it in its
        // parent, or makes it the root when it was the outermost container.
        JsonValue done = std::move(open_.back());
        open_.pop_back();
        return Add(std::move(done));
    }
    bool Add(JsonValue value) {
        // A top-level scalar becomes the root too; Find then returns null on it, so ReadImage
        // reports a missing meta.image.
        if (open_.empty()) {
            root_ = std::move(value);
        } else {
            open_.back().Items.push_back(std::move(value));
        }
        return true;
    }
    bool Fail(std::string text) {
        // Keeps only the first reason, which is the one that stopped parsing; the false result
        // ends sax_parse.
        if (failure_.empty()) {
            failure_ = std::move(text);
        }
        return false;
    }

    std::vector<JsonValue> open_;
    JsonValue root_;
    std::string failure_;
};

JsonValue ParseJson(std::istream& stream, const std::string& file) {
    JsonTreeBuilder builder;
    bool ok = false;
    try {
        // Strict mode makes any content after the first value an error, and ignore_comments set to
        // false refuses comments.
        ok = nlohmann::json::sax_parse(stream, &builder, nlohmann::json::input_format_t::json, true, false);
    } catch (const nlohmann::json::exception& failure) {
        // Library exceptions get the same file-prefixed InvalidDataException form as every other
        // fault.
        throw InvalidDataException(file + ": " + failure.what());
    }
    if (!ok) {
        // Used when the parser reports failure without having passed a reason to the builder.
        std::string reason = builder.Failure().empty() ? "the file is not valid JSON" : builder.Failure();
        throw InvalidDataException(file + ": " + reason);
    }
    return builder.TakeRoot();
}

InvalidDataException Error(const std::string& file, std::string_view name, std::string_view text) {
    return InvalidDataException(file + ": frame \"" + std::string(name) + "\" " + std::string(text) + ".");
}

std::string ReadImage(const JsonValue& root, const std::string& file) {
    const JsonValue* meta = root.Find("meta");
    // Find returns null on a non-object, so a meta that is not an object counts as missing.
    const JsonValue* image = meta != nullptr ? meta->Find("image") : nullptr;
    if (image == nullptr || image->ValueKind != JsonValue::Kind::String) {
        throw InvalidDataException(file + ": the atlas has no meta.image.");
    }
    return image->Text;
}

float ReadMetaScale(const JsonValue& root, const std::string& file) {
    const JsonValue* meta = root.Find("meta");
    const JsonValue* scale = meta != nullptr ? meta->Find("scale") : nullptr;
    if (scale == nullptr) {
        // Without meta.scale the record scale in Read equals requestedScale.
        return 1;
    }
    std::optional<float> value;
    if (scale->IsNumber() ||
        // A string holds a plain number: blanks, sign, decimal point and exponent, no group
        // separators.
        (scale->ValueKind == JsonValue::Kind::String && scale->Text.find(',') == std::string::npos)) {
        try {
            value = Numbers::ParseFloat(scale->Text);
        } catch (const Exception&) {
            value.reset();
        }
    }
    // Zero, negative and non-finite scales are refused, which keeps the division in Read finite;
    // meta.scale 2 gives requestedScale / 2. Booleans, null, arrays and objects never set value,
    // so they land here too.
    if (!value.has_value() || !std::isfinite(*value) || !(*value > 0)) {
        throw InvalidDataException(file + ": meta.scale must be a positive number.");
    }
    return *value;
}

std::int32_t ReadInt(const JsonValue* container, const char* property, const std::string& file,
                     const std::string& key) {
    const JsonValue* value = container != nullptr ? container->Find(property) : nullptr;
    // Only integer literals are accepted: 3.0 is refused, as is 3000000000 because it exceeds the
    // int32 maximum.
    if (value == nullptr || value->ValueKind != JsonValue::Kind::Integer || !value->Integer.has_value() ||
        *value->Integer < std::numeric_limits<std::int32_t>::min() ||
        *value->Integer > std::numeric_limits<std::int32_t>::max()) {
        throw Error(file, key, std::string("has a missing or malformed ") + property);
    }
    return static_cast<std::int32_t>(*value->Integer);
}

float ReadFloat(const JsonValue* container, const char* property, const std::string& file,
                const std::string& key) {
    const JsonValue* value = container != nullptr ? container->Find(property) : nullptr;
    std::optional<float> result;
    // Integer and float literals are both accepted through their text; strings are refused. The
    // message names a pivot because pivot is the only caller.
    if (value != nullptr && value->IsNumber()) {
        try {
            result = Numbers::ParseFloat(value->Text);
        } catch (const Exception&) {
            result.reset();
        }
    }
    if (!result.has_value() || !std::isfinite(*result)) {
        throw Error(file, key, std::string("has a missing or malformed pivot ") + property);
    }
    return *result;
}

TexturePackerAtlasReader::Frame ReadFrame(const JsonValue& frameObject, const std::string& key,
                                          const std::string& file) {
    const JsonValue* rotated = frameObject.Find("rotated");
    // Only a boolean true refuses the frame; false, or a rotated member of any other type, is
    // ignored.
    if (rotated != nullptr && rotated->ValueKind == JsonValue::Kind::Boolean && rotated->Boolean) {
        throw Error(file, key, "is rotated; turn rotation off in TexturePacker");
    }
    const JsonValue* rect = frameObject.Find("frame");
    if (rect == nullptr || !rect->IsObject()) {
        throw Error(file, key, "has no frame rectangle");
    }
    TexturePackerAtlasReader::Frame frame;
    frame.Key = key;
    frame.Rect.X = ReadInt(rect, "x", file, key);
    frame.Rect.Y = ReadInt(rect, "y", file, key);
    frame.Rect.Width = ReadInt(rect, "w", file, key);
    frame.Rect.Height = ReadInt(rect, "h", file, key);
    // Only x and y of spriteSourceSize are read; without it the offsets stay 0.
    if (const JsonValue* trim = frameObject.Find("spriteSourceSize")) {
        frame.OffsetX = ReadInt(trim, "x", file, key);
        frame.OffsetY = ReadInt(trim, "y", file, key);
    }
    if (const JsonValue* source = frameObject.Find("sourceSize")) {
        frame.SourceWidth = ReadInt(source, "w", file, key);
        frame.SourceHeight = ReadInt(source, "h", file, key);
    } else {
        // Without sourceSize the untrimmed size is the rectangle itself, so CreateSprite sees the
        // frame as untrimmed unless an offset is set.
        frame.SourceWidth = frame.Rect.Width;
        frame.SourceHeight = frame.Rect.Height;
    }
    if (const JsonValue* pivot = frameObject.Find("pivot")) {
        // Without a pivot member the default centre 0.5, 0.5 stays.
        frame.Pivot.X = ReadFloat(pivot, "x", file, key);
        frame.Pivot.Y = ReadFloat(pivot, "y", file, key);
    }
    return frame;
}

// The frame file name less a final ".png" in any letter case.
std::string FrameKey(const std::string& fileName) {
    // The size guard keeps substr in range for names shorter than four characters. "hero.PNG"
    // gives "hero"; ".png" alone gives an empty key.
    if (fileName.size() >= 4) {
        std::string_view tail = std::string_view(fileName).substr(fileName.size() - 4);
        std::string lower(tail);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        if (lower == ".png") {
            return fileName.substr(0, fileName.size() - 4);
        }
    }
    return fileName;
}

// Decimal digits only, at least one, value within int32.
std::optional<std::int32_t> ParseFrameNumber(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    // "0007" gives 7; "", "-1" and "1a" are refused. The check after each digit stops before the
    // int64 accumulator can overflow, so "2147483648" is refused.
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(value);
}

// Calls visit(file name, frame object) for each frame, in file order.
template <class Visit>
void EnumerateFrames(const JsonValue& root, const std::string& file, Visit&& visit) {
    // Both forms are visited in file order, and repeated hash keys are all visited, so Read's
    // duplicate checks see them.
    const JsonValue* frames = root.Find("frames");
    if (frames == nullptr) {
        throw InvalidDataException(file + ": the atlas has no frames block.");
    }
    if (frames->IsObject()) {
        for (std::size_t i = 0; i < frames->Items.size(); ++i) {
            visit(frames->Keys[i], frames->Items[i]);
        }
    } else if (frames->ValueKind == JsonValue::Kind::Array) {
        for (const JsonValue& element : frames->Items) {
            // Find on an element that is not an object returns null, so such an element is
            // reported as having no filename.
            const JsonValue* fileName = element.Find("filename");
            if (fileName == nullptr || fileName->ValueKind != JsonValue::Kind::String) {
                throw InvalidDataException(file + ": a frame has no filename.");
            }
            visit(fileName->Text, element);
        }
    } else {
        throw InvalidDataException(file + ": frames is neither an array nor an object.");
    }
}

std::shared_ptr<Visual::SpriteData> CreateSprite(const std::string& name,
                                                 const TexturePackerAtlasReader::Frame& frame) {
    auto data = std::make_shared<Visual::SpriteData>();
    data->Name = name;
    data->Rect = frame.Rect;
    data->Anchor = frame.Pivot;
    // Untrimmed means zero offset and a rectangle equal to the source size; then the pivot is used
    // unchanged as the anchor.
    bool untrimmed = frame.OffsetX == 0 && frame.OffsetY == 0 && frame.Rect.Width == frame.SourceWidth &&
                     frame.Rect.Height == frame.SourceHeight;
    if (!untrimmed) {
        // The pivot as a fraction of the trimmed rectangle. An empty rectangle keeps the pivot as
        // given rather than dividing by zero.
        if (frame.Rect.Width != 0) {
            // Example: SourceWidth 100 and pivot 0.5 put the pivot at 50 px; OffsetX 10 and width
            // 60 give (50 - 10) / 60 ≈ 0.667.
            data->Anchor.X =
                (frame.Pivot.X * static_cast<float>(frame.SourceWidth) - static_cast<float>(frame.OffsetX)) /
                static_cast<float>(frame.Rect.Width);
        }
        if (frame.Rect.Height != 0) {
            data->Anchor.Y =
                (frame.Pivot.Y * static_cast<float>(frame.SourceHeight) - static_cast<float>(frame.OffsetY)) /
                static_cast<float>(frame.Rect.Height);
        }
    }
    return data;
}

std::shared_ptr<Visual::MovieClipData> CreateClip(const std::string& name,
                                                  std::vector<TexturePackerAtlasReader::Frame> frames,
                                                  const std::string& file) {
    // Frame numbers are unique within a clip, so this sorts purely by number: frames 3, 1, 2
    // become 1, 2, 3.
    std::stable_sort(frames.begin(), frames.end(),
                     [](const auto& a, const auto& b) { return a.Number < b.Number; });
    // front() needs at least one frame; Read adds each clip entry in the same call that stores its
    // first frame.
    const TexturePackerAtlasReader::Frame& first = frames.front();
    auto data = std::make_shared<Visual::MovieClipData>();
    data->Name = name;
    // The lowest-numbered frame fixes the clip's anchor and source size, and every frame must
    // match it exactly, first included.
    data->Anchor = first.Pivot;
    data->SourceSize = Vector2{static_cast<float>(first.SourceWidth), static_cast<float>(first.SourceHeight)};
    data->Frames.reserve(frames.size());
    for (const auto& frame : frames) {
        if (frame.Pivot.X != first.Pivot.X || frame.Pivot.Y != first.Pivot.Y) {
            throw Error(file, frame.Key, "has a different pivot from the clip's other frames");
        }
        if (frame.SourceWidth != first.SourceWidth || frame.SourceHeight != first.SourceHeight) {
            throw Error(file, frame.Key, "has a different sourceSize from the clip's other frames");
        }
        Visual::FrameData clipFrame;
        clipFrame.Rect = frame.Rect;
        // A default-constructed rectangle keeps the zero offset; any other frame has its offset
        // turned into a negative fraction of the source size.
        if (frame.Rect != Rectangle{}) {
            // A zero source side leaves that offset at 0 rather than dividing by zero.
            if (frame.SourceWidth != 0) {
                // Example: OffsetX 10 and SourceWidth 100 give -0.1.
                clipFrame.Offset.X =
                    -static_cast<float>(frame.OffsetX) / static_cast<float>(frame.SourceWidth);
            }
            if (frame.SourceHeight != 0) {
                clipFrame.Offset.Y =
                    -static_cast<float>(frame.OffsetY) / static_cast<float>(frame.SourceHeight);
            }
        }
        data->Frames.push_back(clipFrame);
    }
    return data;
}

}  // namespace

std::string TexturePackerAtlasReader::Frame::ToString() const {
    // Lists every field, including Number and Key, for use in messages and tests.
    return "Frame { Key = " + Key + ", Number = " + std::to_string(Number) +
           ", Rect = {X=" + std::to_string(Rect.X) + ",Y=" + std::to_string(Rect.Y) +
           ",Width=" + std::to_string(Rect.Width) + ",Height=" + std::to_string(Rect.Height) +
           "}, OffsetX = " + std::to_string(OffsetX) + ", OffsetY = " + std::to_string(OffsetY) +
           ", SourceWidth = " + std::to_string(SourceWidth) +
           ", SourceHeight = " + std::to_string(SourceHeight) + ", Pivot = " + VectorUtil::ToText(Pivot) +
           " }";
}

std::vector<Resource> TexturePackerAtlasReader::Read(std::istream& stream, const std::string& folder,
                                                     float requestedScale,
                                                     const std::string& graphicsRootDirectory,
                                                     const TextureLoader& loadTexture,
                                                     const ViewSettings& views,
                                                     const std::string& atlasFileName) {
    const std::string& file = atlasFileName;
    // The whole file is parsed and meta is read before any frame, so a bad meta.image or
    // meta.scale fails ahead of frame errors.
    JsonValue root = ParseJson(stream, file);

    std::string texturePath = PathUtil::Combine(
        graphicsRootDirectory, folder + "/" + PathUtil::FileNameWithoutExtension(ReadImage(root, file)));
    // Example: requestedScale 1 and meta.scale 0.5 give every record a scale of 2.
    float scale = requestedScale / ReadMetaScale(root, file);

    // The maps do not keep order, so names records where each sprite or clip first appears, and
    // that order becomes the order of the result.
    struct Name {
        std::string Key;
        bool IsClip = false;
    };
    std::vector<Name> names;
    std::unordered_map<std::string, Frame> sprites;
    std::unordered_map<std::string, std::vector<Frame>> clips;

    EnumerateFrames(root, file, [&](const std::string& fileName, const JsonValue& frameObject) {
        std::string key = FrameKey(fileName);
        Frame frame = ReadFrame(frameObject, key, file);
        // Splits at the first slash only: "a/b/1" gives clip "a" and number text "b/1", which is
        // refused.
        std::size_t slash = key.find('/');
        if (slash == std::string::npos) {
            if (sprites.contains(key)) {
                throw Error(file, fileName, "appears more than once");
            }
            if (clips.contains(key)) {
                throw Error(file, fileName, "is both a sprite and a movie clip");
            }
            sprites.emplace(key, std::move(frame));
            names.push_back({std::move(key), false});
            return;
        }
        std::string clipName = key.substr(0, slash);
        std::optional<std::int32_t> number = ParseFrameNumber(std::string_view(key).substr(slash + 1));
        // "/0001" has an empty clip name and "run/" has no number; both are refused.
        if (clipName.empty() || !number.has_value()) {
            throw Error(file, fileName, "is not Name or Name/NNNN");
        }
        if (sprites.contains(clipName)) {
            throw Error(file, fileName, "is both a sprite and a movie clip");
        }
        // The first frame of a clip creates its empty list and adds its single entry to names.
        auto [clip, isNew] = clips.try_emplace(clipName);
        if (isNew) {
            names.push_back({clipName, true});
        }
        for (const Frame& other : clip->second) {
            // Compares numeric values, so "run/01" and "run/1" clash as duplicates.
            if (other.Number == *number) {
                throw Error(file, fileName, "appears more than once");
            }
        }
        frame.Number = *number;
        clip->second.push_back(std::move(frame));
    });

    // Every record is built and checked before the texture is asked for, so a faulty atlas loads
    // nothing at all.
    std::vector<Resource> resources;
    // Base pointers to the same objects held in resources, so the texture and settings set through
    // them reach the results.
    std::vector<std::shared_ptr<Visual::TextureNodeData>> records;
    resources.reserve(names.size());
    records.reserve(names.size());
    for (const Name& name : names) {
        std::string fullName = folder + "/" + name.Key;
        std::shared_ptr<Visual::TextureNodeData> record;
        if (name.IsClip) {
            // Each clip name occurs once in names, so moving its frames out of the map is never
            // repeated.
            auto clip = CreateClip(fullName, std::move(clips.at(name.Key)), file);
            record = clip;
            resources.emplace_back(std::move(clip));
        } else {
            auto sprite = CreateSprite(fullName, sprites.at(name.Key));
            record = sprite;
            resources.emplace_back(std::move(sprite));
        }
        record->TexturePath = texturePath;
        record->Scale = scale;
        // View settings are looked up by the item name without the folder prefix.
        if (auto settings = views.find(name.Key); settings != views.end()) {
            record->Config = settings->second;
        }
        records.push_back(std::move(record));
    }

    // An atlas with no frames returns an empty result without ever calling loadTexture.
    if (!records.empty()) {
        // Called once; every record shares the same texture pointer.
        std::shared_ptr<Graphics::ITexture> texture = loadTexture(texturePath);
        for (auto& record : records) {
            record->Texture = texture;
        }
    }
    return resources;
}

}  // namespace Pelmora2D::Content
