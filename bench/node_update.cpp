// The update pass of a tree of 10,000 nodes, a tenth of them running endless tweens: time per
// update and heap allocations per update once the pools and scratch buffers are warm (goal: 0).
#include <benchmark/benchmark.h>

#include <numbers>

#include "bench/support/AllocationCounter.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/visual/Node.h"
#include "engine/visual/NodeValues.h"

namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Effects::Tweening::RepeatForever;
using Pelmora2D::Effects::Tweening::Sequence;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;
using Pelmora2D::Visual::NodeValues;

// root -> 100 groups -> 99 leaves each: 10,000 nodes below the root.
NodePtr BuildTree() {
    NodePtr root = Node::Create();
    root->SetRoot(root.get());
    int index = 0;
    for (int g = 0; g < 100; ++g) {
        NodePtr group = Node::Create();
        root->AddChild(group, g % 3 - 1);
        ++index;
        for (int l = 0; l < 99; ++l, ++index) {
            NodePtr leaf = Node::Create();
            leaf->SetPosition({static_cast<float>(l), static_cast<float>(g)});
            if (index % 10 == 0) {
                Sequence* spin = Sequence::New(leaf.get());
                spin->Append(0.5f).Tween(NodeValues::Rotation(), std::numbers::pi_v<float>);
                spin->Append(0.5f).Tween(NodeValues::Position(), Vector2{0, 0});
                leaf->Tweener().Start(RepeatForever::New(spin), std::nullopt);
            }
            group->AddChild(leaf, l % 2);
        }
    }
    return root;
}

void BM_UpdatePass(benchmark::State& state) {
    NodePtr root = BuildTree();
    for (int i = 0; i < 10; ++i) {
        root->UpdateNode(1.0f / 60);  // warm the pools and scratch buffers
    }
    std::uint64_t allocations = Velvane::Bench::AllocationCount();
    for (auto _ : state) {
        root->UpdateNode(1.0f / 60);
    }
    allocations = Velvane::Bench::AllocationCount() - allocations;
    state.counters["nodes"] = 10001;
    state.counters["allocs_per_update"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    root->Dispose();
}
BENCHMARK(BM_UpdatePass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
