#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/visual/AnimationData.h"
#include "engine/visual/Node.h"
#include "engine/visual/VisualState.h"

// Timeline records built in code, and a root whose tree has chosen axis signs.
namespace Pelmora2D::Visual::Testing {

using Frame = std::vector<AnimationFrameData>;

inline std::shared_ptr<AnimationData> MakeData(std::vector<Frame> frames,
                                               std::shared_ptr<const StringDictionary> config = nullptr) {
    auto data = std::make_shared<AnimationData>();
    data->Frames = std::move(frames);
    data->Config = std::move(config);
    return data;
}

inline std::shared_ptr<const StringDictionary> Settings(std::initializer_list<std::pair<const std::string, std::string>> items) {
    return std::make_shared<const StringDictionary>(items);
}

// The state of one child in one frame, every other value at its default.
inline AnimationFrameData Entry(std::string name, Vector2 position = {}) {
    AnimationFrameData entry;
    entry.Name = std::move(name);
    entry.Position = position;
    return entry;
}

// count frames of the children named, each child at (10 x frame, 100 x child index) and otherwise
// at its defaults.
inline std::shared_ptr<AnimationData> Track(int count, std::initializer_list<std::string> names) {
    std::vector<Frame> frames;
    for (int f = 0; f < count; ++f) {
        Frame frame;
        float y = 0;
        for (const std::string& name : names) {
            frame.push_back(Entry(name, {10.0f * static_cast<float>(f), y}));
            y += 100;
        }
        frames.push_back(std::move(frame));
    }
    return MakeData(std::move(frames));
}

// A plain node used as the root of a tree, with the root state a RootNode would give it.
class SignedRoot : public Node {
public:
    explicit SignedRoot(Vector2 axisSigns) : state_(axisSigns) {}
    const VisualState* RootState() const noexcept override { return &state_; }

    static std::shared_ptr<SignedRoot> Make(Vector2 axisSigns) {
        auto root = Node::Create<SignedRoot>(axisSigns);
        root->SetRoot(root.get());
        return root;
    }

private:
    VisualState state_;
};

}  // namespace Pelmora2D::Visual::Testing
