#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/util/Exceptions.h"

namespace Velvane::Testing {

// Runs f and checks that it throws exactly the failure kind E (or a kind derived from it) with the
// given message. Returns the message so a test can check more of it.
template <class E, class F>
::testing::AssertionResult ThrowsWithMessage(F&& f, std::string_view expected) {
    try {
        std::forward<F>(f)();
    } catch (const E& e) {
        if (expected == e.what()) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "message was \"" << e.what() << "\", expected \"" << expected
                                             << "\"";
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "threw " << Pelmora2D::ExceptionTypeName(e) << ": " << e.what();
    }
    return ::testing::AssertionFailure() << "nothing was thrown";
}

// A folder of its own under the system's temporary folder, removed with everything in it when the
// object goes away.
// A file or folder of the source tree, by its path from the repository root. Tests find their
// fixtures and golden images through it, not through __FILE__: a compiler cache that shares
// objects between checkouts makes the compiler's file names relative to the build folder.
std::filesystem::path SourcePath(std::string_view relative);

// The folder the build wrote this test binary's game content into (Assets/Content and Resources
// below it). Each binary that reads the content gets its own definition from the build, in one
// generated file (velvane_test_content_folder), so that no other object holds a path of this
// checkout and a fresh clone reuses them from the compiler cache.
std::string BuiltContentFolder();

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Sets or removes environment variables for one test and puts the old values back when it goes.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // A null value removes the variable.
    void Set(const char* name, const char* value);

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace Velvane::Testing
