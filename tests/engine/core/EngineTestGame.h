#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Pelmora2DGame.h"
#include "engine/util/Point.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Visual {
class ViewSwitcher;
}

namespace Pelmora2D::Testing {

// A small engine game that stands where the game's application object will, doing at the engine's
// level what the host and the engine need of it:
//  - CreateRootNode: a RootNode of the host's client size with the axis signs (1, -1);
//  - Initialize: the engine's Initialize first, then the host's requests (the full-screen wish as the
//    host has it, applied once; variable time step), the content roots ("Assets/Content",
//    "Graphics") with the half-scale set for canvases 1200 pixels wide or more and the fallback to
//    the plain files, the fonts of the language, and the root of the views: a view switcher below
//    the root node;
//  - the placement: the root at (0, canvas height) with y scale -1 (origin bottom-left, y up), the
//    views scaled uniformly so that the canvas is 800 / 0.75 design units wide (narrowed to 16:9,
//    centred, on wider canvases);
//  - Update: the engine's update first.
// Screens are shown by handing them to Views().SetCurrentView. What the application adds beyond the
// engine (aspect-ratio folders, preference writes, side bars, the screen flow) is not here.
class EngineTestGame : public Pelmora2DGame {
public:
    static constexpr std::string_view ContentRoot = "Assets/Content";
    // Design units: the views show DeviceWidth / DeviceScale units across the canvas width.
    static constexpr float DeviceScale = 0.75f;
    static constexpr float DeviceWidth = 800;
    // The widest width / height the content fills (16:9); wider canvases are narrowed to it.
    static constexpr float WidestAspectRatio = 1.7777778f;
    // Canvases at least this wide (pixels) use the half-scale ("_x2") asset set.
    static constexpr int HalfScaleCanvasWidth = 1200;

    // language: the two-letter language whose fonts Initialize loads.
    explicit EngineTestGame(std::string language = "en");
    ~EngineTestGame() override;

    void Initialize(ApplicationController& controller) override;
    void Update(float dt) override;

    // The root of the views, in design units with y up; exists after Initialize.
    Visual::ViewSwitcher& Views() const;
    // The views' size in design units: the canvas (narrowed to 16:9) divided by their scale.
    Vector2 RootSize() const noexcept { return rootSize_; }
    // A point of the views (design units, y up) in canvas pixels (y down), where the host reports
    // touches and the mouse.
    Vector2 DesignToCanvas(Vector2 design) const;
    int UpdateCount() const noexcept { return updates_; }

protected:
    std::shared_ptr<Visual::RootNode> CreateRootNode() override;

private:
    void StartApplication(Point canvas);
    void SetRootScaleAndPosition(Point canvas);

    std::string language_;
    std::shared_ptr<Visual::ViewSwitcher> views_;
    Vector2 rootSize_{0, 0};
    int updates_ = 0;
};

}  // namespace Pelmora2D::Testing
