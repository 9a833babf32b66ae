#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/GameInput.h"
#include "engine/input/Touch.h"
#include "engine/visual/AnchorNode.h"
#include "tests/engine/core/GameFixtures.h"
#include "tests/engine/visual/SceneFixture.h"
#include "tests/support/FakeInputSource.h"

namespace Pelmora2D::Input::Testing {

using Log = std::vector<std::string>;

// An anchored node with a size and no picture that writes its touch and mouse calls into a log:
// "name:begin", "name:move", "name:out", "name:end", "name:over", "name:mouseout".
class TestButton : public Visual::AnchorNode {
public:
    TestButton(std::string name, Log& log, Vector2 size) : name_(std::move(name)), log_(log) {
        anchor_ = {0, 0};
        SetTextureSize(size);
        TouchMoveEvent().AddListener(
            ActionOf<Visual::NodeTouch>([this](Visual::NodeTouch) { log_.push_back(name_ + ":move"); }));
        MouseOverEvent().AddListener(Action([this] { log_.push_back(name_ + ":over"); }));
        MouseOutEvent().AddListener(Action([this] { log_.push_back(name_ + ":mouseout"); }));
    }

    bool accept = true;
    bool handle = false;
    bool keepOutside = false;
    std::function<void(Touch&)> onBegin;

    Vector2 Anchor() const override { return anchor_; }
    void SetAnchor(Vector2 value) override {
        anchor_ = value;
        MarkBoundsDirty();
    }
    void DrawSprite(const Visual::VisualState&, Graphics::Color) override {}

    bool TouchBegin(Touch& touch) override {
        log_.push_back(name_ + ":begin");
        AnchorNode::TouchBegin(touch);
        if (onBegin) {
            onBegin(touch);
        }
        touch.Handled = touch.Handled || handle;
        return accept;
    }
    bool TouchOut(Touch& touch) override {
        log_.push_back(name_ + ":out");
        AnchorNode::TouchOut(touch);
        return keepOutside;
    }
    void TouchEnd(Touch& touch) override {
        log_.push_back(name_ + ":end");
        AnchorNode::TouchEnd(touch);
    }

private:
    std::string name_;
    Log& log_;
};

// A root with signs (1, 1) (origin top-left, y down) under a game whose input registries are a
// GameInput over a scripted input source.
class InputSceneFixture : public Visual::Testing::SceneFixture {
protected:
    InputSceneFixture() { game.SetInputRegistries(input.Registries()); }

    // A size x size-unit button with its top-left corner at position, on the root (or parent).
    std::shared_ptr<TestButton> AddButton(const std::string& name, Vector2 position, Vector2 size = {100, 50},
                                          Visual::Node* parent = nullptr) {
        auto button = Visual::Node::Create<TestButton>(name, log, size);
        button->SetPosition(position);
        (parent != nullptr ? parent : root.get())->AddChild(button);
        return button;
    }
    std::shared_ptr<TestButton> AddClickable(const std::string& name, Vector2 position, int priority = 0) {
        auto button = AddButton(name, position);
        button->SetClickablePriority(priority);
        button->SetClickable(true);
        return button;
    }
    // One touch-controller update; what the nodes and listeners logged in it.
    Log TouchFrame() {
        log.clear();
        input.Touches().Update(0);
        return log;
    }
    Log MouseFrame() {
        log.clear();
        input.Mouse().Update();
        return log;
    }

    Pelmora2D::Testing::TestGame game;
    Velvane::Testing::FakeInputSource source;
    Velvane::Testing::FakeInputContext context{&source};
    GameInput input{context};
    Log log;
};

}  // namespace Pelmora2D::Input::Testing
