#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentFormats.h"
#include "engine/content/FileLoader.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/core/ApplicationController.h"
#include "tests/engine/core/GameFixtures.h"
#include "tests/support/FakeRenderer.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Testing {

// The folder the build wrote the game content into (Assets/Content and Resources below it).
inline std::string GameContentFolder() {
    return ::Velvane::Testing::BuiltContentFolder();
}

// An initialized engine game whose content root is "Assets/Content" of a program folder, read
// through the engine's own loader chain; textures are decoded for real by the fake renderer. The
// game is the process-wide singleton: one at a time.
struct ContentGame {
    explicit ContentGame(std::string programFolder = GameContentFolder()) : files(std::move(programFolder)) {
        game.Initialize(controller);
        controller.ContentManager().SetRootDirectory("Assets/Content");
    }

    Pelmora2D::Testing::FakeHost host;
    Pelmora2D::Content::FileLoader files;
    FakeRenderer renderer;
    Pelmora2D::ApplicationController controller{
        host, nullptr, files, nullptr, renderer, Pelmora2D::Content::ContentFormats::Default};
    Pelmora2D::Testing::TestGame game;
};

}  // namespace Velvane::Testing
