#pragma once

#include <functional>
#include <memory>

#include "engine/visual/Node.h"

namespace Velvane::Screens {

// A screen that is built only when it goes on stage: the view switcher adds it after the previous
// screen has faded out and been disposed, so two heavy screens (two play screens, say) never live
// at once. The factory runs once, at the first addition to the stage; its node becomes the only
// child, at layer 0.
class NodeContainer : public Pelmora2D::Visual::Node {
public:
    using Factory = std::function<Pelmora2D::Visual::NodePtr()>;

    explicit NodeContainer(Factory factory);

    // The node the factory made; none before the container went on stage.
    const Pelmora2D::Visual::NodePtr& Content() const noexcept { return content_; }

protected:
    void OnAddedToStage() override;
    // The node part first (its children, the content among them), then the content, which may
    // have been taken out of the container meanwhile.
    void DisposeCore(bool disposing) override;

private:
    Factory factory_;
    Pelmora2D::Visual::NodePtr content_;
};

}  // namespace Velvane::Screens
