#include "desktop/platform/CommandLine.h"
#include "game/Program.h"
#include "screens/DesktopVelvaneApplication.h"

// The desktop game: the program runs the game's application object.
int main(int argc, char** argv) {
    std::vector<std::string> args = Velvane::Desktop::Platform::CommandLine::Arguments(argc, argv);
    return Velvane::Game::Program::Main<Velvane::Screens::DesktopVelvaneApplication>(args);
}
