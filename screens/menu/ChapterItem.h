#pragma once

#include <memory>
#include <vector>

#include "engine/util/EventSender.h"
#include "engine/util/IUpdatable.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Controls {
class RadiusClickListener;
}

namespace Velvane::Screens {

class IDepthDependent;
class MainMenu;

// One planet of the chapter carousel. Its depth runs from 0 beside the front to 1 exactly in front
// (-1 before it is first placed). Distant planets draw just a blurred black outline; the detailed
// art fades in between depth 0.7 and 0.8, where the outline disappears. Decorations in the
// updating list run only near the front (depth above 0.75), faster the nearer it is, at full speed
// exactly in front. The planet in front, at rest, is chosen by a click within 90 units.
//
// The planet scenes derive from it and build their art in CreateSprites.
class ChapterItem : public Pelmora2D::Visual::Node {
public:
    static constexpr float ClickRadius = 90;
    static constexpr float ClickTolerance = 40;
    // A planet is chosen only above this depth.
    static constexpr float SelectDepth = 0.99f;
    static constexpr float UpdateDepth = 0.75f;

    // menu: the main menu that owns the carousel (none in tests of a planet alone).
    ChapterItem(int chapter, MainMenu* menu);
    ~ChapterItem() override;

    int ChapterIndex() const noexcept { return chapter_; }
    float Depth() const noexcept { return depth_; }
    virtual void SetDepth(float value);
    // Clamped to [0, 1]; refreshes the depth look.
    void SetOpacityFloat(float value) override;
    void Update(float dt) override;

    // Sends the chapter index when the planet in front is clicked.
    Pelmora2D::Events::EventSender<int>& SelectEvent() noexcept { return select_; }
    virtual void OnClick();
    // Switches the click listener off and unregisters it.
    virtual void RemoveListeners();
    virtual void RefreshDepth();

    // An object the planet updates near the front; a node stops being updated by the scene graph.
    void AddUpdating(std::shared_ptr<Pelmora2D::IUpdatable> updatable);
    void AddUpdatingNode(const Pelmora2D::Visual::NodePtr& node);
    void AddFading(const Pelmora2D::Visual::NodePtr& node) { fading_.push_back(node); }
    void AddDepthDependent(std::shared_ptr<IDepthDependent> item) { depthList_.push_back(std::move(item)); }

    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Background() const noexcept { return background_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Blur() const noexcept { return blur_; }
    const Pelmora2D::Visual::NodePtr& Holder() const noexcept { return holder_; }
    const std::vector<Pelmora2D::Visual::NodePtr>& Fading() const noexcept { return fading_; }
    const std::vector<std::shared_ptr<Pelmora2D::IUpdatable>>& Updating() const noexcept { return updating_; }
    Controls::RadiusClickListener* ClickListener() const noexcept { return clickListener_.get(); }
    MainMenu* Menu() const noexcept { return menu_; }

protected:
    void Initialize() override;
    void DisposeCore(bool disposing) override;
    // Makes the art: at least the background (added to the planet) and the blur (added after).
    virtual void CreateSprites();
    virtual void CreateClickListener();

    void SetBackground(std::shared_ptr<Pelmora2D::Visual::Sprite> background);
    void SetBlur(std::shared_ptr<Pelmora2D::Visual::Sprite> blur);
    void StoreDepth(float value) noexcept { depth_ = value; }

private:
    std::vector<std::shared_ptr<Pelmora2D::IUpdatable>> updating_;
    std::vector<Pelmora2D::Visual::NodePtr> fading_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> background_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> blur_;
    std::unique_ptr<Controls::RadiusClickListener> clickListener_;
    Pelmora2D::Visual::NodePtr holder_;
    std::vector<std::shared_ptr<IDepthDependent>> depthList_;
    MainMenu* menu_;
    Pelmora2D::Events::EventSender<int> select_;
    float depth_ = -1;
    int chapter_;
};

}  // namespace Velvane::Screens
