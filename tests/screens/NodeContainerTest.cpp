/*
 * Checks that a NodeContainer builds its content from its factory only once it first joins a
 * rooted tree, keeps that content when it is taken off and put back, and disposes the content
 * along with itself. StageRoot is a node that is its own root, so it serves as the stage.
 */
#include <gtest/gtest.h>

#include "screens/NodeContainer.h"

namespace Velvane::Screens {
namespace {

using Pelmora2D::Visual::Node;

class StageRoot : public Node {
public:
    // Making itself the root is what lets children added here count as on stage.
    StageRoot() { SetRoot(this); }
};

TEST(NodeContainerTest, TheFactoryRunsOnceWhenTheContainerGoesOnStage) {
    int made = 0;
    auto container = Node::Create<NodeContainer>([&made] {
        ++made;
        return Node::Create();
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(container->Content(), nullptr);
    auto stage = Node::Create<StageRoot>();
    stage->AddChild(container);
    ASSERT_EQ(made, 1);
    ASSERT_NE(container->Content(), nullptr);
    EXPECT_EQ(container->Content()->Parent(), container.get());
    EXPECT_EQ(container->Content()->Layer(), 0);
    // The container is taken off and put back, so the second AddChild shows that the factory does
    // not run again.
    container->RemoveFromParent();
    stage->AddChild(container);
    EXPECT_EQ(made, 1);
}

TEST(NodeContainerTest, DisposingTheContainerDisposesItsContentEvenWhenTakenOut) {
    auto container = Node::Create<NodeContainer>([] { return Node::Create(); });
    auto stage = Node::Create<StageRoot>();
    stage->AddChild(container);
    std::shared_ptr<Node> content = container->Content();
    // The content is detached first, which shows that disposal still reaches content that is no
    // longer in the container's tree.
    content->RemoveFromParent();
    container->Dispose();
    EXPECT_TRUE(content->IsDisposed());
}

}  // namespace
}  // namespace Velvane::Screens
