#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/desktop/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Testing {

bool Contains(const std::string& text, std::string_view part);

// What LeakSanitizer gets in a program built with the sanitizers: only the suppression of D-Bus's
// process-long buffers, or that with every shared library kept loaded to the end (for programs that
// start OpenGL or Vulkan, whose drivers SDL unloads).
// The leak checker's own failure, not a leak: its thread-stopping tracer can crash while the
// program's other threads wind down (more often on a loaded machine), and then ends the process
// with exit code 1 in place of the program's own.
bool LeakCheckerFailedItself(const std::string& standardError);

enum class ChildLeakCheck { SuppressionsOnly, LibrariesKeptLoaded };

// The real program, run as the player runs it: a copy of the executable with the sample content in
// the folder "Velvane" of a temporary folder of its own, so its save folder ("Velvane_SaveData"
// beside it) is the test's.
class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture(std::chrono::seconds runTimeout, ChildLeakCheck leakCheck)
        : runTimeout_(runTimeout), leakCheck_(leakCheck) {}

    // Copies the executable and the content ("Assets", "Resources") into the program folder and
    // returns that folder.
    std::filesystem::path Install(const std::filesystem::path& executable);

    // SDL's audio on its dummy driver, plain console text and the leak checks, under the given
    // variables (which win over these).
    ChildProcess::Environment Environment(ChildProcess::Environment environment = {}) const;

    // Runs the program to its end after removing the logs of earlier runs; keeps its standard output
    // and error and the text of the logs it wrote. whileRunning, when given, is called once the
    // program has started (to signal it, say), before waiting for its end.
    int Run(const std::vector<std::string>& args, ChildProcess::Environment environment = {},
            const std::function<void(ChildProcess&)>& whileRunning = {});

    // The text of every log file of the save folder, one entry a file.
    std::vector<std::string> Logs() const;
    // The blame marker's text.
    std::string Marker() const;

    Velvane::Testing::TempFolder temp;
    std::filesystem::path folder;
    std::filesystem::path program;
    std::filesystem::path saveFolder;
    std::string out;
    std::string err;
    std::string log;

private:
    std::chrono::seconds runTimeout_;
    ChildLeakCheck leakCheck_;
};

// The screen as the X server shows it, as rows of RGB bytes.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    std::array<int, 3> At(int x, int y) const;
    // Every channel within tolerance of the wanted one.
    bool Near(int x, int y, std::array<int, 3> want, int tolerance = 6) const;
};

// xwd and ImageMagick through the shell, with the picture written into folder; nullopt when either
// fails. The whole screen, or only the top-level window of the title when one is given.
std::optional<Screenshot> TakeScreenshot(const std::filesystem::path& folder, const std::string& window = {});

}  // namespace Velvane::Desktop::Testing
