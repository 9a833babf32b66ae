#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/diagnostics/UpdateDrawCounter.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/SamplerMode.h"
#include "engine/util/DisposableBase.h"
#include "engine/util/EventSender.h"
#include "engine/util/Scheduler.h"
#include "engine/visual/InputRegistries.h"

namespace Pelmora2D::Input {
class GameInput;
class KeysController;
class TouchController;
class KeyboardController;
class MouseController;
class SpriteClicksListener;
}  // namespace Pelmora2D::Input

namespace Pelmora2D::Graphics {
class IRenderer;
class ITexture;
}  // namespace Pelmora2D::Graphics
namespace Pelmora2D::Visual {
class BatchSelector;
class RootNode;
struct SpriteData;
struct MovieClipData;
struct AnimationData;
}  // namespace Pelmora2D::Visual
namespace Pelmora2D::Content {
class PelmoraContentManager;
}
namespace Pelmora2D::Visual::Text {
class FontRegistry;
}

namespace Pelmora2D {

class ApplicationController;
class GameConfig;

// The engine's game object: the process-wide singleton through which engine parts reach the
// scheduler, the game tweener, the configuration, the one batch selector and the root of the scene
// graph. The game's application object derives from it and supplies the root (CreateRootNode).
// The host's runner calls Initialize once, then Update and Draw once per pass of its loop, and
// OnExiting at the end.
//
// The constructor registers the object as Instance; the destructor withdraws it (several games may
// be made and destroyed in turn, one at a time).
class Pelmora2DGame : public DisposableBase {
public:
    // Upper bound of the frame time handed down by Update, seconds.
    static constexpr float DefaultMaxFrameTime = 0.04f;
    // Frames per statistics window.
    static constexpr int CounterWindow = 60;

    Pelmora2DGame();
    ~Pelmora2DGame() override;

    // The game object, or null while none exists.
    static Pelmora2DGame* Instance() noexcept { return instance_; }
    // The batch selector of the whole program, made on first request; needs a game.
    static Visual::BatchSelector& BatchSelector();
    // The controller's content manager; needs an initialized game.
    static Content::PelmoraContentManager& ContentManager();

    // The font registry of the current language; an InvalidOperationException "LoadFonts must be
    // called before labels are created." while none is loaded.
    static Visual::Text::FontRegistry& Fonts();
    static bool HasFonts() noexcept;
    // Loads the language's registry from "fonts" under the content root
    // (FontRegistry::LoadContentFonts), then disposes the previous one. A failed load propagates
    // and keeps the previous fonts.
    static void LoadFonts(std::string_view language);

    // Records of "folder/item" names from the configured graphics loader (SpriteData,
    // MovieClipData or AnimationData for LoadResource); loader failures propagate unchanged.
    static std::shared_ptr<Visual::SpriteData> LoadSpriteData(const std::string& name);
    static std::shared_ptr<Visual::MovieClipData> LoadMovieClipData(const std::string& name);
    template <class T>
    static std::shared_ptr<T> LoadResource(const std::string& name);

    // Shortcuts for engine parts that also run without a game (tests, tools): the configured
    // default modes, or AlphaBlend and LinearClamp while there is no configured game.
    static Graphics::BlendMode DefaultBlendMode() noexcept;
    static Graphics::SamplerMode DefaultSamplerMode() noexcept;
    // The renderer of the game's controller; an InvalidOperationException while there is none.
    static Graphics::IRenderer& GameRenderer();
    // Where anchored nodes and clickable layers register while on stage: the game's input
    // controllers, none while there is no game or it has no controllers.
    static Visual::InputRegistries CurrentInputRegistries() noexcept;
    // The content name of a texture the content manager loaded (and may have disposed since);
    // empty when there is no manager or it does not know the texture.
    static std::string DisposedTextureName(const Graphics::ITexture& texture);

    // Stores the controller (not owned), sets up the host's requests and the content roots and
    // makes the configuration. Overrides call the base first.
    virtual void Initialize(ApplicationController& controller);
    // One frame of the game, dt in seconds (clamped to MaxFrameTime). Overrides call the base
    // first.
    virtual void Update(float dt);
    // The whole tree: transform pass, draw pass, final flush. The host has set the renderer's
    // target.
    void Draw();
    // Called after the window was resized or entered or left full screen.
    virtual void OnApplicationViewChanged() {}
    // The window lost activity.
    virtual void OnDeactivated() {}
    // Sets the exiting flag and raises ExitingEvent. Overrides call the base first.
    virtual void OnExiting();

    ApplicationController* Controller() const noexcept { return controller_; }
    // The configuration; an InvalidOperationException before Initialize.
    GameConfig& Config() const;
    bool HasConfig() const noexcept { return config_ != nullptr; }
    // The root, made by CreateRootNode on first use and kept.
    Visual::RootNode& Root();
    bool HasRoot() const noexcept { return root_ != nullptr; }

    // The input controllers, made with the game.
    Input::KeysController& KeysController() noexcept;
    Input::TouchController& TouchController() noexcept;
    Input::KeyboardController& KeyboardController() noexcept;
    Input::MouseController& MouseController() noexcept;
    Input::SpriteClicksListener& SpriteClicksListener() noexcept;

    ::Pelmora2D::Scheduler& Scheduler() noexcept { return scheduler_; }
    Effects::Tweening::Tweener& Tweener() noexcept { return *tweener_; }
    Diagnostics::UpdateDrawCounter& Counter() noexcept { return counter_; }

    bool Exiting() const noexcept { return exiting_; }
    void SetExiting(bool value) noexcept { exiting_ = value; }
    Events::EventSender<>& ExitingEvent() noexcept { return exitingEvent_; }

    // Fills the game area before each frame is drawn.
    Graphics::Color ClearColor = Graphics::Color::Black();
    // No bound when empty.
    std::optional<float> MaxFrameTime = DefaultMaxFrameTime;

protected:
    // The game's root node: called once, by the first Update or Draw.
    virtual std::shared_ptr<Visual::RootNode> CreateRootNode() = 0;
    void DisposeCore(bool disposing) override;
    // The input controllers install themselves here (a later stage of the engine); tests install
    // recording registries.
    void SetInputRegistries(const Visual::InputRegistries& registries) noexcept { inputRegistries_ = registries; }

private:
    static inline Pelmora2DGame* instance_ = nullptr;

    bool exiting_ = false;
    ::Pelmora2D::Scheduler scheduler_;
    Diagnostics::UpdateDrawCounter counter_{CounterWindow};
    std::unique_ptr<Effects::Tweening::Tweener> tweener_;
    std::unique_ptr<GameConfig> config_;
    std::unique_ptr<Visual::BatchSelector> batchSelector_;
    ApplicationController* controller_ = nullptr;
    std::shared_ptr<Visual::RootNode> root_;
    Events::EventSender<> exitingEvent_;
    Visual::InputRegistries inputRegistries_;
    std::unique_ptr<Input::GameInput> input_;
    std::unique_ptr<Visual::Text::FontRegistry> fonts_;
};

}  // namespace Pelmora2D
