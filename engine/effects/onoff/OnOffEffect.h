#pragma once

#include <memory>

#include "engine/util/Exceptions.h"

namespace Pelmora2D::Visual {
class Node;
}

namespace Pelmora2D::Effects {

// Switches one property of a node between an off and an on value. A new effect is off. The effect
// keeps its node alive; it must not be owned by that same node.
class OnOffEffect {
public:
    explicit OnOffEffect(std::shared_ptr<Visual::Node> node) : node_(std::move(node)) {
        if (!node_) {
            throw ArgumentNullException("node");
        }
    }
    virtual ~OnOffEffect() = default;
    OnOffEffect(const OnOffEffect&) = delete;
    OnOffEffect& operator=(const OnOffEffect&) = delete;

    bool IsOn() const noexcept { return isOn_; }
    // Switching to the current state does nothing; otherwise the switch is animated.
    void SetIsOn(bool value) {
        if (value == isOn_) {
            return;
        }
        isOn_ = value;
        if (value) {
            SetOn();
        } else {
            SetOff();
        }
    }

    Visual::Node& TargetNode() const noexcept { return *node_; }

protected:
    // The animated switches, run after IsOn changed.
    virtual void SetOn() = 0;
    virtual void SetOff() = 0;
    // Records the state without switching anything (for switches made at once).
    void StoreIsOn(bool value) noexcept { isOn_ = value; }

private:
    std::shared_ptr<Visual::Node> node_;
    bool isOn_ = false;
};

}  // namespace Pelmora2D::Effects
