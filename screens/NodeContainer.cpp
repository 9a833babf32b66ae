#include "screens/NodeContainer.h"

#include <utility>

namespace Velvane::Screens {

NodeContainer::NodeContainer(Factory factory) : factory_(std::move(factory)) {}

void NodeContainer::OnAddedToStage() {
    if (content_ || !factory_) {
        return;
    }
    // The factory is dropped first: it holds what the flow captured, and runs once.
    Factory factory = std::move(factory_);
    factory_ = nullptr;
    content_ = factory();
    if (content_) {
        AddChild(content_, 0);
    }
}

void NodeContainer::DisposeCore(bool disposing) {
    Node::DisposeCore(disposing);
    if (disposing && content_) {
        content_->Dispose();
    }
}

}  // namespace Velvane::Screens
