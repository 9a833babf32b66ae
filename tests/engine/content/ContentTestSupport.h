#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentFormats.h"
#include "engine/content/ContentServices.h"
#include "engine/content/FileLoader.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/diagnostics/Log.h"
#include "tests/support/FakeRenderer.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TestSupport.h"

// What the content tests share: the fixture folder, a file loader that remembers what it opened,
// a content manager over the fake renderer, and a fixture with a content folder of its own.
namespace Velvane::Testing::ContentTests {

// tests/engine/content/fixtures in the source tree.
inline std::string FixturesFolder() {
    return Velvane::Testing::SourcePath("tests/engine/content/fixtures").string();
}

inline std::string ReadFileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline std::string ReadFixture(const std::string& relative) {
    return ReadFileText(FixturesFolder() + "/" + relative);
}

// Writes text to folder/relative, making the folders on the way.
inline void WriteFile(const std::string& folder, const std::string& relative, const std::string& text) {
    std::filesystem::path path = std::filesystem::path(folder) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A FileLoader over a base folder that records every path it was asked for.
class CountingFileLoader : public Pelmora2D::Content::IFileLoader {
public:
    explicit CountingFileLoader(std::string baseDirectory) : inner_(std::move(baseDirectory)) {}

    std::unique_ptr<std::istream> OpenFile(const std::string& path) override {
        Opened.push_back(path);
        return inner_.OpenFile(path);
    }

    std::vector<std::string> Opened;

private:
    Pelmora2D::Content::FileLoader inner_;
};

// Files from a base folder (the fixtures by default), the fake renderer and a content manager with
// the default formats and an empty root.
struct ContentHarness {
    explicit ContentHarness(std::string baseDirectory = FixturesFolder()) : Files(std::move(baseDirectory)) {}

    Pelmora2D::Content::ContentServices Services() { return {&Files, &Manager}; }

    CountingFileLoader Files;
    FakeRenderer Renderer;
    Pelmora2D::Content::PelmoraContentManager Manager{Files, Renderer,
                                                      Pelmora2D::Content::ContentFormats::Default};
};

// Records every log entry while alive.
class LogCapture {
public:
    LogCapture() : factory_(std::make_shared<RecordingLoggerFactory>()) {
        Pelmora2D::Diagnostics::Log::SetFactory(factory_);
    }
    ~LogCapture() { Pelmora2D::Diagnostics::Log::SetFactory(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<RecordedLogEntry> Entries() const { return factory_->Entries(); }

    // "Category Level EventName: Message" of each entry, for compact comparisons.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& entry : Entries()) {
            lines.push_back(entry.Category + " " + entry.EventName + ": " + entry.Message);
        }
        return lines;
    }

private:
    std::shared_ptr<RecordingLoggerFactory> factory_;
};

// A content folder of the test's own in a temporary folder, read through the harness, with every
// log entry recorded while the test runs.
class ContentFolderTest : public ::testing::Test {
protected:
    ContentFolderTest() : harness(folder.Path()) {}

    // The fixture content copied into the folder, so a test can add broken files.
    void CopyFixtures() {
        std::filesystem::copy(FixturesFolder(), folder.Path(), std::filesystem::copy_options::recursive);
    }
    void Write(const std::string& relative, const std::string& text) {
        WriteFile(folder.Path(), relative, text);
    }

    TempFolder folder;
    ContentHarness harness;
    LogCapture log;
};

}  // namespace Velvane::Testing::ContentTests
