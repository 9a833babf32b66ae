// A program that is the desktop program in every respect but its game, which fails in its first
// update: how the program deals with a failure nobody handles, seen from outside.
#include <cstdlib>
#include <string>

#include "desktop/platform/CommandLine.h"
#include "engine/util/Exceptions.h"
#include "game/Program.h"
#include "screens/DesktopVelvaneApplication.h"

namespace {

class FailingGame final : public Velvane::Screens::DesktopVelvaneApplication {
public:
    // The failure names a file in the user's home folder, which the log must not show.
    void Update(float) override {
        const char* home = std::getenv("HOME");
        throw Pelmora2D::InvalidOperationException(std::string("The game could not read ") +
                                                   (home != nullptr ? home : "") + "/progress.dat.");
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args = Velvane::Desktop::Platform::CommandLine::Arguments(argc, argv);
    return Velvane::Game::Program::Main<FailingGame>(args);
}
