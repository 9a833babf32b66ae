/*
 * Provides test doubles for the engine's seams: a host that stores every setting it is given in
 * public fields, a file loader that serves strings from memory, a game whose root creation can be
 * swapped and is counted, and input registries that write each request to a text log. Tests set
 * the public fields before handing the doubles to the engine and read them afterwards to see what
 * the engine asked for.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/IFileLoader.h"
#include "engine/core/IGameHost.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/AnchorNode.h"
#include "engine/visual/InputRegistries.h"
#include "engine/visual/RootNode.h"

namespace Pelmora2D::Testing {

// A host window that remembers what the engine asked of it.
class FakeHost : public IGameHost {
public:
    // Returns the public member, so a test can reach the same sender that the host hands out.
    Events::EventSender<>& ClientSizeChanged() override { return clientSizeChanged; }
    Point ClientSize() const override { return size; }
    bool IsActive() const override { return active; }
    void SetIsMouseVisible(bool visible) override { mouseVisible = visible; }
    bool IsFullScreen() const override { return fullScreen; }
    void SetIsFullScreen(bool value) override { fullScreen = value; }
    // Each setter takes effect at once, so there is nothing pending to apply.
    void ApplyGraphicsChanges() override {}
    void SetIsFixedTimeStep(bool value) override { fixedTimeStep = value; }
    void SetTargetElapsedTime(Ticks elapsed) override { targetElapsed = elapsed; }

    Events::EventSender<> clientSizeChanged;
    // Initialize and CreateRootNode see this client size unless a test changes it.
    Point size{1280, 720};
    bool active = true;
    // Starts false so a test can see that Initialize turned the mouse on.
    bool mouseVisible = false;
    bool fullScreen = false;
    bool fixedTimeStep = false;
    // Stays zero until the engine sets a target time.
    Ticks targetElapsed{0};
};

// Files from memory, by path.
class MemoryFileLoader : public Content::IFileLoader {
public:
    // The path must match a stored key exactly; a missing path throws FileNotFoundException
    // carrying that path. Each call returns a new stream built from a copy of the content, so
    // repeated opens start from the beginning.
    std::unique_ptr<std::istream> OpenFile(const std::string& path) override {
        auto found = files.find(path);
        if (found == files.end()) {
            throw FileNotFoundException(path);
        }
        return std::make_unique<std::istringstream>(found->second);
    }
    std::map<std::string, std::string> files;
};

// A game whose root is an 800 x 600 RootNode with the game's signs, unless a test supplies one.
class TestGame : public Pelmora2DGame {
public:
    using Pelmora2DGame::SetInputRegistries;

    // When this is empty, CreateRootNode falls back to the default 800 x 600 root.
    std::function<std::shared_ptr<Visual::RootNode>()> makeRoot;
    // Counts every CreateRootNode call, including those answered by makeRoot, so tests can check
    // that the root is made only once.
    int rootsMade = 0;

protected:
    std::shared_ptr<Visual::RootNode> CreateRootNode() override {
        ++rootsMade;
        if (makeRoot) {
            return makeRoot();
        }
        // Uses the same axis signs (1, -1) as the engine's own root.
        return Visual::Node::Create<Visual::RootNode>(800, 600, Vector2{1, -1});
    }
};

// Registries of the input seam that log what nodes ask of them: "click+<priority>", "click-<priority>",
// "over+", "over-", "touch+<priority>", "touch-".
class RecordingRegistries : public Visual::IClickableSpriteRegistry,
                            public Visual::IMouseOverRegistry,
                            public Visual::ITouchListenerRegistry {
public:
    // The priority is read at the moment of the call, so a priority change shows up as a removal
    // under the old value followed by an addition under the new one.
    void AddClickable(Visual::AnchorNode& node) override {
        log.push_back("click+" + std::to_string(node.ClickablePriority()));
    }
    void RemoveClickable(Visual::AnchorNode& node) override {
        log.push_back("click-" + std::to_string(node.ClickablePriority()));
    }
    void AddMouseOverNode(Visual::AnchorNode&) override { log.push_back("over+"); }
    void RemoveMouseOverNode(Visual::AnchorNode&) override { log.push_back("over-"); }
    // The priority comes from the argument, because a listener carries none of its own.
    void AddListener(Input::ITouchListener&, int priority) override { log.push_back("touch+" + std::to_string(priority)); }
    void RemoveListener(Input::ITouchListener&) override { log.push_back("touch-"); }

    // Points all three seams at this one object, so a single log keeps every request in the order
    // it arrived.
    Visual::InputRegistries All() { return {this, this, this}; }
    std::vector<std::string> log;
};

}  // namespace Pelmora2D::Testing
