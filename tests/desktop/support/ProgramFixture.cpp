/*
 * Installs a copy of the game executable with its content into a temporary folder, runs it as a
 * child process under a leak-checking environment, and collects its output and logs. Install must
 * run before Run, because it sets folder, program and saveFolder. Run builds the environment
 * through Environment, runs the program again when LeakSanitizer failed by itself, and fills out,
 * err and log. TakeScreenshot captures the X display through xwd and ImageMagick into a PPM file
 * and reads it back into a Screenshot of packed RGB bytes.
 */
#include "tests/desktop/support/ProgramFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/desktop/support/KeepLibrariesLoaded.h"

namespace Velvane::Desktop::Testing {

namespace fs = std::filesystem;

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

fs::path ProgramFixture::Install(const fs::path& executable) {
    // The program folder sits inside the test's temporary folder, so the save folder set below
    // beside the program is the test's own.
    folder = fs::path(temp.Path()) / "Velvane";
    fs::create_directories(folder);
    fs::copy(fs::path(VELVANE_GAME_FOLDER) / "Assets", folder / "Assets", fs::copy_options::recursive);
    fs::copy(fs::path(VELVANE_GAME_FOLDER) / "Resources", folder / "Resources", fs::copy_options::recursive);
    program = folder / executable.filename();
    // copy_file with default options fails with an exception when the target exists, so Install
    // runs once per fixture.
    fs::copy_file(executable, program);
    saveFolder = folder / "Velvane_SaveData";
    return folder;
}

ChildProcess::Environment ProgramFixture::Environment(ChildProcess::Environment environment) const {
    // emplace leaves any key the caller already set untouched, which is how the given variables
    // win over these.
    environment.emplace("SDL_AUDIODRIVER", "dummy");
    environment.emplace("NO_COLOR", "1");
    fs::path suppressions = fs::path(temp.Path()) / "lsan-suppressions.txt";
    if (leakCheck_ == ChildLeakCheck::LibrariesKeptLoaded) {
        // merge likewise moves only keys the map lacks, so a caller's LD_PRELOAD or LSAN_OPTIONS
        // stays.
        environment.merge(Velvane::Testing::LeakCheckedChildEnvironment(suppressions.string()));
    } else {
        // D-Bus, which SDL starts, keeps its connection buffers for the life of the process.
        if (!fs::exists(suppressions)) {
            // The suppressions file is written once per temporary folder and reused by later runs.
            std::ofstream(suppressions) << "leak:libdbus-1.so\n";
        }
        environment.emplace("LSAN_OPTIONS", "suppressions=" + suppressions.string());
    }
    return environment;
}

// A fatal-error line that comes with a "detected memory leaks" report counts as real leaks and
// gives false.
bool LeakCheckerFailedItself(const std::string& standardError) {
    return Contains(standardError, "LeakSanitizer has encountered a fatal error") &&
           !Contains(standardError, "detected memory leaks");
}

int ProgramFixture::Run(const std::vector<std::string>& args, ChildProcess::Environment environment,
                        const std::function<void(ChildProcess&)>& whileRunning) {
    // Logs reads every file of this folder, so files left from earlier runs would be mixed into
    // log.
    if (fs::exists(saveFolder / "logs")) {
        fs::remove_all(saveFolder / "logs");
    }
    const ChildProcess::Environment variables = Environment(std::move(environment));
    // A run the leak checker spoiled is run again from the save folder as it was before it.
    const fs::path before = fs::path(temp.Path()) / "save-folder-before-run";
    // Starts from no snapshot, so the copy below holds only the current save folder.
    fs::remove_all(before);
    const bool hadSaveFolder = fs::exists(saveFolder);
    if (hadSaveFolder) {
        fs::copy(saveFolder, before, fs::copy_options::recursive);
    }
    // For example, when the first two attempts end with the checker's own failure, the third
    // attempt's exit code is returned whatever it is.
    constexpr int Attempts = 3;
    int code = 0;
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        if (attempt > 1) {
            // Each later attempt starts from the save folder as it stood before the first one, or
            // from no save folder when there was none.
            fs::remove_all(saveFolder);
            if (hadSaveFolder) {
                fs::copy(before, saveFolder, fs::copy_options::recursive);
            }
        }
        // The child's working directory is the temporary folder, not the program folder.
        ChildProcess child(program, args, variables, temp.Path());
        if (whileRunning) {
            whileRunning(child);
        }
        code = RunToEnd(child, runTimeout_);
        out = child.StandardOutput();
        err = child.StandardError();
        // The loop stops on success, on any failure that is not the checker's own, or on the last
        // attempt; out and err always hold the last attempt's output.
        if (code == 0 || !LeakCheckerFailedItself(err) || attempt == Attempts) {
            break;
        }
        std::fprintf(stderr, "The leak checker failed by itself (attempt %d of %d); running again.\n",
                     attempt, Attempts);
    }
    // The snapshot is removed whether or not a retry used it.
    fs::remove_all(before);
    log.clear();
    // log joins the files in directory_iterator order, which the standard leaves unspecified.
    for (const std::string& text : Logs()) {
        log += text;
    }
    return code;
}

std::vector<std::string> ProgramFixture::Logs() const {
    std::vector<std::string> logs;
    if (fs::exists(saveFolder / "logs")) {
        for (const auto& entry : fs::directory_iterator(saveFolder / "logs")) {
            logs.push_back(ReadWholeFile(entry.path()));
        }
    }
    return logs;
}

std::string ProgramFixture::Marker() const {
    return ReadWholeFile(saveFolder / "renderer.txt");
}

std::array<int, 3> Screenshot::At(int x, int y) const {
    // Rows are stored one after another, three bytes a pixel; for example (10, 2) in a shot 640
    // wide starts at (2 * 640 + 10) * 3 = 3870.
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool Screenshot::Near(int x, int y, std::array<int, 3> want, int tolerance) const {
    std::array<int, 3> got = At(x, y);
    for (std::size_t c = 0; c < 3; ++c) {
        // Compared channel by channel: with tolerance 6, 205 against a wanted 200 passes and 207
        // fails.
        if (std::abs(got[c] - want[c]) > tolerance) {
            return false;
        }
    }
    return true;
}

std::optional<Screenshot> TakeScreenshot(const fs::path& folder, const std::string& window) {
    fs::path ppm = folder / "screen.ppm";
    // The title is put inside single quotes for the shell; an empty title makes xwd capture the
    // root window.
    const std::string source = window.empty() ? "-root" : "-name '" + window + "'";
    std::string command =
        "xwd " + source + " -silent | convert xwd:- -depth 8 ppm:'" + ppm.string() + "' 2>/dev/null";
    // Without pipefail, the shell reports the status of the last command of the pipe, which is
    // convert.
    if (std::system(command.c_str()) != 0) {
        return std::nullopt;
    }
    std::ifstream in(ppm, std::ios::binary);
    // The header's fields, skipping the comment lines ImageMagick may add.
    auto field = [&in] {
        std::string token;
        // A token that starts with '#' opens a comment; the rest of its line is dropped and the
        // next token is read.
        while (in >> token && token[0] == '#') {
            std::string rest;
            std::getline(in, rest);
        }
        return token;
    };
    Screenshot shot;
    std::string magic = field();
    shot.width = std::atoi(field().c_str());
    shot.height = std::atoi(field().c_str());
    int maxValue = std::atoi(field().c_str());
    // Skips the single whitespace byte that separates the header from the raw pixels.
    in.get();
    // Only binary P6 with a maximum of 255 is accepted, which matches the three-bytes-a-pixel
    // layout that At relies on.
    if (magic != "P6" || maxValue != 255 || shot.width <= 0 || shot.height <= 0) {
        return std::nullopt;
    }
    shot.rgb.resize(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) * 3);
    in.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
    // A short read leaves the stream failed, so a truncated file gives nullopt.
    return in ? std::optional<Screenshot>(std::move(shot)) : std::nullopt;
}

}  // namespace Velvane::Desktop::Testing
