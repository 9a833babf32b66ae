#include "saving/PreferenceFile.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/util/Exceptions.h"
#include "engine/util/Utf8.h"

namespace Velvane::Saving {

namespace {

// Walks UTF-8 text as UTF-16 code units. A byte that does not start a well-formed sequence gives
// the unit 0xDC00 + byte on its own.
class Utf16Units {
public:
    explicit Utf16Units(std::string_view text) : text_(text) {}

    // False at the end.
    bool Next(char16_t& unit) noexcept {
        if (pendingLow_ != 0) {
            unit = pendingLow_;
            pendingLow_ = 0;
            return true;
        }
        if (pos_ >= text_.size()) {
            return false;
        }
        const char32_t illFormed = 0xDC00 + static_cast<unsigned char>(text_[pos_]);
        char32_t cp = Pelmora2D::Utf8::DecodeNext(text_, pos_).value_or(illFormed);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit = static_cast<char16_t>(0xD800 + (cp >> 10));
            pendingLow_ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            unit = static_cast<char16_t>(cp);
        }
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    char16_t pendingLow_ = 0;
};

using Json = nlohmann::json;

// Collects the members of a top-level object whose values are of a stored kind; everything nested
// deeper is only checked for syntax.
class MemberReader final : public nlohmann::json_sax<Json> {
public:
    PreferenceFile::Values Values;
    std::string Failure;

    bool null() override { return Skip(); }
    bool boolean(bool value) override { return Keep(value); }
    bool number_integer(number_integer_t value) override {
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max()) {
            return Keep(static_cast<std::int32_t>(value));
        }
        return Keep(static_cast<std::int64_t>(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        if (value <= static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max())) {
            return Keep(static_cast<std::int32_t>(value));
        }
        if (value <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            return Keep(static_cast<std::int64_t>(value));
        }
        return Skip();
    }
    // A fraction or an exponent, also 1.0, and integers beyond 64 bits arrive here.
    bool number_float(number_float_t, const string_t&) override { return Skip(); }
    bool string(string_t& value) override { return Keep(std::move(value)); }
    bool binary(binary_t&) override { return Skip(); }

    bool start_object(std::size_t) override {
        if (depth_ == 0) {
            topIsObject_ = true;
        }
        ++depth_;
        return true;
    }
    bool key(string_t& key) override {
        if (depth_ == 1) {
            key_ = std::move(key);
        }
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& failure) override {
        Failure = failure.what();
        return false;
    }

private:
    bool AtMember() const noexcept { return depth_ == 1 && topIsObject_; }
    bool Skip() const noexcept { return true; }
    bool Keep(PreferenceValue value) {
        if (AtMember()) {
            Values.insert_or_assign(key_, std::move(value));
        }
        return true;
    }

    int depth_ = 0;
    bool topIsObject_ = false;
    std::string key_;
};

}  // namespace

bool OrdinalKeyLess::operator()(std::string_view a, std::string_view b) const noexcept {
    Utf16Units left(a);
    Utf16Units right(b);
    for (;;) {
        char16_t l = 0;
        char16_t r = 0;
        bool hasLeft = left.Next(l);
        bool hasRight = right.Next(r);
        if (!hasLeft || !hasRight) {
            return !hasLeft && hasRight;
        }
        if (l != r) {
            return l < r;
        }
    }
}

PreferenceFile::PreferenceFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::int32_t PreferenceFile::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const PreferenceValue* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (const auto* number = std::get_if<std::int32_t>(value)) {
        return *number;
    }
    if (const auto* number = std::get_if<std::int64_t>(value)) {
        // The low 32 bits, as a narrowing cast of a long does.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(*number)));
    }
    return defaultValue;
}

bool PreferenceFile::GetBool(std::string_view key, bool defaultValue) const {
    const PreferenceValue* value = Find(key);
    if (const auto* flag = value != nullptr ? std::get_if<bool>(value) : nullptr) {
        return *flag;
    }
    return defaultValue;
}

bool PreferenceFile::ContainsKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

const PreferenceValue* PreferenceFile::Find(std::string_view key) const {
    auto found = values_.find(key);
    return found != values_.end() ? &found->second : nullptr;
}

void PreferenceFile::SetInt(std::string_view key, std::int32_t value) {
    Store(key, value);
}

void PreferenceFile::SetLong(std::string_view key, std::int64_t value) {
    Store(key, value);
}

void PreferenceFile::SetBool(std::string_view key, bool value) {
    Store(key, value);
}

void PreferenceFile::SetString(std::string_view key, std::string value) {
    Store(key, std::move(value));
}

void PreferenceFile::Store(std::string_view key, PreferenceValue value) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

void PreferenceFile::Remove(std::string_view key) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
        dirty_ = true;
    }
}

void PreferenceFile::Clear() {
    values_.clear();
    dirty_ = false;
}

std::string PreferenceFile::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) {
        std::visit([&object, &key = key](const auto& v) { object[key] = v; }, value);
    }
    // Text that is not UTF-8 is written with U+FFFD in its place instead of failing the save.
    return object.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void PreferenceFile::LoadJson(std::string_view text) {
    Clear();
    MemberReader reader;
    bool parsed = Json::sax_parse(text, &reader, Json::input_format_t::json, true, false);
    if (!parsed) {
        throw Pelmora2D::InvalidDataException(reader.Failure.empty() ? "The file is not valid JSON."
                                                                     : reader.Failure);
    }
    values_ = std::move(reader.Values);
}

}  // namespace Velvane::Saving
