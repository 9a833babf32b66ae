/*
 * Implements an insertion-ordered map from string keys to Values. entries_ keeps the pairs in the
 * order first set, and index_ maps each key to its position there. GetObject walks '/'-joined
 * paths through nested Hashtables, and the typed getters build on it with required lookups that
 * throw for missing or null steps. ToString prints the entries in order, indenting nested tables
 * one level per depth.
 */
#include "content/level/Hashtable.h"

#include <cmath>

#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"

namespace Velvane::Content {

namespace {

std::string PathMessage(std::string_view path, std::string_view what, std::string_view key) {
    // Path "a/b", what "not found" and key "b" give: Hashtable key `a/b` not found - at `b`.
    std::string message = "Hashtable key `";
    message.append(path);
    message += "` ";
    message.append(what);
    message += " - at `";
    message.append(key);
    message += "`.";
    return message;
}

// A required value read as a number: text goes through parse, any other kind of value is 0.
template <class T, class Parse>
T ReadNumber(const Hashtable& bag, std::string_view path, Parse parse) {
    // With required set, GetObject throws for a missing or null step, so text is null only for a
    // present value that is not text.
    Value value = bag.GetObject(path, true);
    const std::string* text = value.Text();
    return text != nullptr ? parse(*text) : T{};
}

}  // namespace

Hashtable::Hashtable(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) {
        // Set keeps the later value of a repeated key at the position where that key first
        // appeared.
        Set(entry.first, entry.second);
    }
}

std::size_t Hashtable::IndexOf(std::string_view key) const noexcept {
    auto found = index_.find(key);
    return found != index_.end() ? found->second : kMissing;
}

const Value* Hashtable::Find(std::string_view key) const noexcept {
    std::size_t index = IndexOf(key);
    // The pointer points into entries_, so it holds only until the next Set of a new key, Remove
    // or Clear.
    return index != kMissing ? &entries_[index].second : nullptr;
}

Value Hashtable::Get(std::string_view key) const {
    const Value* value = Find(key);
    // An absent key gives Value() rather than an error, so Get cannot tell an absent key from one
    // holding Value().
    return value != nullptr ? *value : Value();
}

void Hashtable::Set(std::string key, Value value) {
    std::size_t index = IndexOf(key);
    if (index != kMissing) {
        // An existing key keeps its position; only its value changes.
        entries_[index].second = std::move(value);
        return;
    }
    // index_ is filled before key is moved into entries_, while key still holds its text.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
}

bool Hashtable::Remove(std::string_view key) {
    std::size_t index = IndexOf(key);
    if (index == kMissing) {
        return false;
    }
    index_.erase(index_.find(key));
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    // Every later entry moved down one place in entries_, so the positions above the removed one
    // are lowered; this costs a pass over all keys.
    for (auto& [name, position] : index_) {
        if (position > index) {
            --position;
        }
    }
    return true;
}

void Hashtable::Clear() noexcept {
    entries_.clear();
    index_.clear();
}

Value Hashtable::GetObject(std::string_view path, bool required) const {
    const Hashtable* bag = this;
    std::string_view rest = path;
    while (true) {
        // Each pass takes one segment; with no slash the whole rest is the last key.
        std::size_t slash = rest.find('/');
        std::string_view key = rest.substr(0, slash);
        const Value* value = bag->Find(key);
        if (value == nullptr) {
            if (required) {
                // ThrowNotFound always throws, so the return below is reached only when the value
                // is not required.
                ThrowNotFound(path, key);
            }
            return {};
        }
        // A null step ends the walk even before the last key, so nothing is read through a null
        // table.
        if (value->IsNull()) {
            if (required) {
                throw Pelmora2D::InvalidOperationException(PathMessage(path, "is null", key));
            }
            return {};
        }
        if (slash == std::string_view::npos) {
            return *value;
        }
        std::shared_ptr<Hashtable> next = value->AsHashtable();
        // A step that is not a table throws even when required is false; only missing and null
        // steps are forgiving.
        if (next == nullptr) {
            throw Pelmora2D::InvalidCastException(
                PathMessage(path, "is a " + value->TypeName() + ", not a Hashtable", key));
        }
        // The bag stays alive through this bag's own entry while the walk goes on.
        bag = next.get();
        // After the first pass, "a/b/c" leaves "b/c".
        rest.remove_prefix(slash + 1);
    }
}

void Hashtable::ThrowNotFound(std::string_view path, std::string_view key) {
    throw Pelmora2D::KeyNotFoundException(PathMessage(path, "not found", key));
}

float Hashtable::GetFloat(std::string_view path) const {
    const float number = ReadNumber<float>(*this, path, Pelmora2D::Numbers::ParseFloat);
    if (!std::isfinite(number)) {
        const std::size_t slash = path.rfind('/');
        // The message names the path's last segment, as GetObject's messages name the failing key.
        const std::string_view key = slash == std::string_view::npos ? path : path.substr(slash + 1);
        throw Pelmora2D::InvalidDataException(PathMessage(path, "is not a finite number", key));
    }
    return number;
}

std::int32_t Hashtable::GetInt(std::string_view path) const {
    // The finiteness check applies only to GetFloat; the integer getters return whatever their
    // parse gives.
    return ReadNumber<std::int32_t>(*this, path, Pelmora2D::Numbers::ParseInt32);
}

std::uint32_t Hashtable::GetUInt(std::string_view path) const {
    return ReadNumber<std::uint32_t>(*this, path, Pelmora2D::Numbers::ParseUInt32);
}

std::int16_t Hashtable::GetShort(std::string_view path) const {
    return ReadNumber<std::int16_t>(*this, path, Pelmora2D::Numbers::ParseInt16);
}

std::string Hashtable::ToString() const {
    std::string text;
    for (const auto& [key, value] : entries_) {
        text += key;
        text += ": ";
        if (value.IsNull()) {
            text += "<null>";
        } else if (std::shared_ptr<Hashtable> nested = value.AsHashtable()) {
            std::string inner = nested->ToString();
            std::size_t start = 0;
            while (start < inner.size()) {
                std::size_t end = inner.find('\n', start);
                end = end == std::string::npos ? inner.size() : end;
                // Each line of the nested text goes on its own line with a "|    " prefix, so
                // deeper tables repeat the prefix once per level. The nested text's trailing
                // newline ends the loop without an empty prefixed line.
                text += "\n|    ";
                text.append(inner, start, end - start);
                start = end + 1;
            }
        } else {
            text += value.ToString();
        }
        text += '\n';
    }
    return text;
}

}  // namespace Velvane::Content
