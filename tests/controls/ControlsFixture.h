#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentFormats.h"
#include "engine/content/FileLoader.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/core/ApplicationController.h"
#include "tests/engine/core/GameFixtures.h"
#include "tests/support/FakeRenderer.h"

namespace Velvane::Controls::Testing {

// An engine game over the generated game content, so that controls load their art by name.
class ControlsFixture : public ::testing::Test {
protected:
    ControlsFixture() {
        game.Initialize(controller);
        controller.ContentManager().SetRootDirectory("Assets/Content");
    }

    Pelmora2D::Testing::FakeHost host;
    Pelmora2D::Content::FileLoader files{VELVANE_GAME_CONTENT_FOLDER};
    Velvane::Testing::FakeRenderer renderer;
    Pelmora2D::ApplicationController controller{
        host, nullptr, files, nullptr, renderer, Pelmora2D::Content::ContentFormats::Default};
    Pelmora2D::Testing::TestGame game;
};

}  // namespace Velvane::Controls::Testing
