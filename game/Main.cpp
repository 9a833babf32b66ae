#include "desktop/platform/CommandLine.h"
#include "desktop/sample/SampleGame.h"
#include "game/Program.h"

// The desktop game. Until the game's application object exists, the program runs the sample game.
int main(int argc, char** argv) {
    std::vector<std::string> args = Velvane::Desktop::Platform::CommandLine::Arguments(argc, argv);
    return Velvane::Game::Program::Main<Velvane::Desktop::Sample::SampleGame>(args);
}
