/*
 * Composes one log entry from the time stamp, the bracketed level, the category and the message,
 * with the failure's text on a following line, then removes personal names from the whole entry.
 * The names are the OS login name and the last segment of the home folder, plus a short stem form
 * of long ones; they are resolved once, sorted longest first and matched ignoring case. Tests can
 * install their own list, which takes precedence until it is cleared.
 */
#include "engine/diagnostics/LogEntryFormat.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "engine/util/Exceptions.h"
#include "engine/util/TextCase.h"
#include "engine/util/UserAccount.h"

namespace Pelmora2D::Diagnostics {

namespace {

using Names = std::vector<std::string>;

bool IsContinuationByte(char c) noexcept {
    // UTF-8 continuation bytes have the top bits 10; skipping them counts each character once, by
    // its lead byte.
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Length in UTF-16 code units, the unit the name rules count in.
std::size_t Utf16Length(std::string_view text) noexcept {
    std::size_t units = 0;
    for (char c : text) {
        if (!IsContinuationByte(c)) {
            // A lead byte of 0xF0 or above starts a four-byte sequence, which takes two UTF-16
            // units; "é" (C3 A9) counts 1, an emoji counts 2.
            units += static_cast<unsigned char>(c) >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

// The longest prefix of at most maxUnits UTF-16 code units that ends on a character boundary.
std::string_view Utf16Prefix(std::string_view text, std::size_t maxUnits) noexcept {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t width = static_cast<unsigned char>(text[i]) >= 0xF0 ? 2 : 1;
        // A two-unit character that would pass the limit ends the prefix before it: with maxUnits
        // 3, "ab" followed by an emoji gives "ab".
        if (units + width > maxUnits) {
            break;
        }
        units += width;
        ++i;
        while (i < text.size() && IsContinuationByte(text[i])) {
            ++i;
        }
    }
    return text.substr(0, i);
}

bool IsBlank(std::string_view text) noexcept {
    // Space and the control characters tab through carriage return count as blank; an empty text
    // is blank as well.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

void AddName(Names& names, std::string_view name) {
    // Blank names and names under three UTF-16 units are skipped; a duplicate, compared ignoring
    // case, keeps the first spelling.
    if (IsBlank(name) || Utf16Length(name) < 3) {
        return;
    }
    for (const auto& present : names) {
        if (TextCase::EqualsIgnoreCase(present, name)) {
            return;
        }
    }
    names.emplace_back(name);
}

// Resolved once; the list never changes afterwards.
const std::shared_ptr<const Names>& OsNames() {
    // A function-local static is initialized once, on first use, even under concurrent calls.
    static const auto names = std::make_shared<const Names>(
        LogEntryFormat::ResolveRedactionNames(UserAccount::LoginName(), UserAccount::HomeFolder()));
    return names;
}

std::mutex& TestNamesMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const Names>& TestNames() {
    static std::shared_ptr<const Names> names;
    return names;
}

std::shared_ptr<const Names> CurrentNames() {
    {
        std::lock_guard lock(TestNamesMutex());
        // The test list wins while it is set; the lock covers only the read, and the returned
        // shared pointer keeps that list alive even if it is replaced during a redaction.
        if (TestNames()) {
            return TestNames();
        }
    }
    return OsNames();
}

}  // namespace

std::string LogEntryFormat::Compose(LogLevel level, std::string_view category, std::string_view message,
                                    const std::exception_ptr& failure) {
    return Compose(level, category, message, failure, LocalTime::Now());
}

std::string LogEntryFormat::Compose(LogLevel level, std::string_view category, std::string_view message,
                                    const std::exception_ptr& failure, const LocalTime& time) {
    std::string entry = time.ToRoundTripString();
    entry += " [";
    entry += LogLevelName(level);
    entry += "] ";
    entry += category;
    entry += ' ';
    entry += message;
    if (failure) {
        // The platform's line break: log files on this platform end their lines with "\n".
        entry += '\n';
        entry += FailureText(failure);
    }
    // Redaction runs over the whole entry, the failure text included.
    return Redact(entry);
}

std::string LogEntryFormat::Redact(std::string_view text) {
    std::shared_ptr<const Names> names = CurrentNames();
    std::string result(text);
    for (const auto& name : *names) {
        // Each name is replaced in the result of the one before; the longest-first order means a
        // name that contains a shorter one is replaced whole before the shorter one can split it.
        result = TextCase::ReplaceIgnoreCase(result, name, RedactedName);
    }
    return result;
}

std::vector<std::string> LogEntryFormat::ResolveRedactionNames(std::string_view userName,
                                                               std::string_view profileFolder) {
    Names names;
    AddName(names, userName);
    // Trailing separators are trimmed first, so "/home/user/" yields "user"; a folder that is
    // empty or only separators adds no name.
    std::size_t end = profileFolder.find_last_not_of("\\/");
    if (end != std::string_view::npos) {
        std::string_view trimmed = profileFolder.substr(0, end + 1);
        std::size_t slash = trimmed.find_last_of('/');
        AddName(names, slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1));
    }
    // Only the names gathered so far get stems, so a stem is never stemmed again; a name over 8
    // units gives its first 6 units plus '~', e.g. "samplename" (10) gives "sample~".
    std::size_t gathered = names.size();
    for (std::size_t i = 0; i < gathered; ++i) {
        if (Utf16Length(names[i]) > 8) {
            std::string stem(Utf16Prefix(names[i], 6));
            stem += '~';
            AddName(names, stem);
        }
    }
    // Stable, so names of equal length keep the order in which they were added.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return Utf16Length(a) > Utf16Length(b);
    });
    return names;
}

void LogEntryFormat::SetRedactionNamesForTesting(std::optional<std::vector<std::string>> names) {
    std::lock_guard lock(TestNamesMutex());
    // An empty optional removes the test list, and the OS names apply again.
    TestNames() = names ? std::make_shared<const Names>(std::move(*names)) : nullptr;
}

}  // namespace Pelmora2D::Diagnostics
