/*
 * Implements the game singleton's life cycle and its static accessors. Construction registers the
 * object as the instance and as the active update/draw counter, then builds the input controllers
 * and the tweener; destruction takes these down again, root first. Most static accessors go
 * through the instance and throw InvalidOperationException when it, its controller, its
 * configuration or its fonts are missing; the default-mode, input-registry, has-fonts and
 * texture-name queries fall back instead. Initialize must come before anything that needs the
 * controller or the configuration; Update and Draw then run each frame, and either of them makes
 * the root on first use.
 */
#include "engine/core/Pelmora2DGame.h"

#include <algorithm>
#include <utility>

#include "engine/core/ApplicationController.h"
#include "engine/core/GameConfig.h"
#include "engine/core/IGameHost.h"
#include "engine/content/IGraphicsLoader.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/input/GameInput.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/BatchSelector.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/text/FontRegistry.h"

namespace Pelmora2D {

Pelmora2DGame::Pelmora2DGame() {
    // Order of construction: scheduler and statistics (members), registration as the instance, then
    // what reaches the instance: the input controllers (the clickable-sprites listener among them
    // reads the instance) and the game tweener.
    Diagnostics::UpdateDrawCounter::SetActive(&counter_);
    instance_ = this;
    input_ = std::make_unique<Input::GameInput>();
    SetInputRegistries(input_->Registries());
    tweener_ = std::make_unique<Effects::Tweening::Tweener>(this);
}

Pelmora2DGame::~Pelmora2DGame() {
    // The root goes first: its nodes draw through the batch selector and are registered with the
    // input controllers.
    root_.reset();
    // The registries were copied from input_ in the constructor, so they are dropped before the
    // controllers behind them go.
    inputRegistries_ = {};
    input_.reset();
    // Withdraws the registration only if no other game has replaced it, so destroying an older
    // game leaves a newer one registered; the counter check below does the same.
    if (instance_ == this) {
        instance_ = nullptr;
    }
    if (Diagnostics::UpdateDrawCounter::Active() == &counter_) {
        Diagnostics::UpdateDrawCounter::SetActive(nullptr);
    }
}

// ---- static accessors ----

Visual::BatchSelector& Pelmora2DGame::BatchSelector() {
    // Made on first request and owned by the game, so every later call returns the same selector
    // until the game is destroyed.
    Pelmora2DGame* game = instance_;
    if (game == nullptr) {
        throw InvalidOperationException("There is no game object.");
    }
    if (!game->batchSelector_) {
        game->batchSelector_ = std::make_unique<Visual::BatchSelector>();
    }
    return *game->batchSelector_;
}

// Config throws before Initialize; a configuration whose loader was cleared throws here instead of
// dereferencing null.
template <class T>
std::shared_ptr<T> Pelmora2DGame::LoadResource(const std::string& name) {
    if (instance_ == nullptr) {
        throw InvalidOperationException("There is no game object.");
    }
    const std::shared_ptr<Content::IGraphicsLoader>& loader = instance_->Config().GraphicsLoader;
    if (!loader) {
        throw InvalidOperationException("The game has no graphics loader.");
    }
    return loader->Load<T>(name);
}

// The template is defined only in this file, so these three record types are the only ones other
// files can load through it.
template std::shared_ptr<Visual::SpriteData> Pelmora2DGame::LoadResource(const std::string&);
template std::shared_ptr<Visual::MovieClipData> Pelmora2DGame::LoadResource(const std::string&);
template std::shared_ptr<Visual::AnimationData> Pelmora2DGame::LoadResource(const std::string&);

std::shared_ptr<Visual::SpriteData> Pelmora2DGame::LoadSpriteData(const std::string& name) {
    return LoadResource<Visual::SpriteData>(name);
}

std::shared_ptr<Visual::MovieClipData> Pelmora2DGame::LoadMovieClipData(const std::string& name) {
    return LoadResource<Visual::MovieClipData>(name);
}

// The fallbacks equal GameConfig's initial values, so the results are the same before and after
// Initialize unless the game changes the configuration.
Graphics::BlendMode Pelmora2DGame::DefaultBlendMode() noexcept {
    if (instance_ != nullptr && instance_->config_) {
        return instance_->config_->DefaultBlendMode;
    }
    return Graphics::BlendMode::AlphaBlend;
}

Graphics::SamplerMode Pelmora2DGame::DefaultSamplerMode() noexcept {
    if (instance_ != nullptr && instance_->config_) {
        return instance_->config_->DefaultSamplerMode;
    }
    return Graphics::SamplerMode::LinearClamp;
}

Graphics::IRenderer& Pelmora2DGame::GameRenderer() {
    if (instance_ == nullptr || instance_->controller_ == nullptr) {
        throw InvalidOperationException("There is no renderer before the game is initialized.");
    }
    return instance_->controller_->Renderer();
}

// Returns a copy, so callers keep the registries they got even if they are replaced later.
Visual::InputRegistries Pelmora2DGame::CurrentInputRegistries() noexcept {
    return instance_ != nullptr ? instance_->inputRegistries_ : Visual::InputRegistries{};
}

Content::PelmoraContentManager& Pelmora2DGame::ContentManager() {
    if (instance_ == nullptr || instance_->controller_ == nullptr) {
        throw InvalidOperationException("There is no content manager before the game is initialized.");
    }
    return instance_->controller_->ContentManager();
}

Visual::Text::FontRegistry& Pelmora2DGame::Fonts() {
    if (instance_ == nullptr || !instance_->fonts_) {
        throw InvalidOperationException("LoadFonts must be called before labels are created.");
    }
    return *instance_->fonts_;
}

bool Pelmora2DGame::HasFonts() noexcept { return instance_ != nullptr && instance_->fonts_ != nullptr; }

void Pelmora2DGame::LoadFonts(std::string_view language) {
    if (instance_ == nullptr || instance_->controller_ == nullptr) {
        throw InvalidOperationException("There are no fonts to load before the game is initialized.");
    }
    // The new registry is complete before the previous one goes.
    std::unique_ptr<Visual::Text::FontRegistry> previous = std::exchange(
        instance_->fonts_, Visual::Text::FontRegistry::LoadContentFonts(*instance_->controller_, language));
    if (previous) {
        previous->Dispose();
    }
}

// Returns empty rather than throwing when there is no game or controller; any failure other than
// KeyNotFoundException still propagates.
std::string Pelmora2DGame::DisposedTextureName(const Graphics::ITexture& texture) {
    if (instance_ == nullptr || instance_->controller_ == nullptr) {
        return {};
    }
    try {
        return instance_->controller_->ContentManager().GetDisposedTextureName(&texture);
    } catch (const KeyNotFoundException&) {
        // A texture the manager never made: the disposed failure is still the one to report.
        return {};
    }
}

// input_ is set by the constructor and reset only by the destructor, so these accessors
// dereference it without a check.
Input::KeysController& Pelmora2DGame::KeysController() noexcept { return input_->Keys(); }
Input::TouchController& Pelmora2DGame::TouchController() noexcept { return input_->Touches(); }
Input::KeyboardController& Pelmora2DGame::KeyboardController() noexcept { return input_->Keyboard(); }
Input::MouseController& Pelmora2DGame::MouseController() noexcept { return input_->Mouse(); }
Input::SpriteClicksListener& Pelmora2DGame::SpriteClicksListener() noexcept { return input_->SpriteClicks(); }

// ---- life cycle ----

void Pelmora2DGame::Initialize(ApplicationController& controller) {
    // Not owned: the controller must outlive the game's use of it, since Update and the static
    // accessors read it through this pointer.
    controller_ = &controller;
    IGameHost& host = controller.Host();
    host.SetIsMouseVisible(true);
    // 1/60 s; the desktop host stores it and never reads it.
    host.SetTargetElapsedTime(IGameHost::Ticks(166'667));
    // Content names resolve under "Content"; a configuration without a loader skips the graphics
    // root.
    controller.ContentManager().SetRootDirectory("Content");
    config_ = std::make_unique<GameConfig>();
    if (config_->GraphicsLoader) {
        config_->GraphicsLoader->SetGraphicsRootDirectory("Graphics");
    }
}

GameConfig& Pelmora2DGame::Config() const {
    if (!config_) {
        throw InvalidOperationException("The game is not initialized.");
    }
    return *config_;
}

// Made once; a CreateRootNode that returns null throws and leaves root_ empty, so the next call
// tries again.
Visual::RootNode& Pelmora2DGame::Root() {
    if (!root_) {
        root_ = CreateRootNode();
        if (!root_) {
            throw InvalidOperationException("CreateRootNode returned no root node.");
        }
    }
    return *root_;
}

void Pelmora2DGame::Update(float dt) {
    counter_.BeginUpdate();
    // Example: a 0.1 s stall with the default bound hands 0.04 s to every part below; an empty
    // MaxFrameTime passes dt unchanged.
    if (MaxFrameTime) {
        dt = std::min(dt, *MaxFrameTime);
    }
    // Keys advance every frame; touches advance only while a controller exists and its host window
    // is active.
    input_->Keys().Update(dt);
    if (controller_ != nullptr && controller_->Host().IsActive()) {
        input_->Touches().Update(dt);
    }
    // The order runs scheduled callbacks, mouse and tweens before the scene, so the scene's update
    // sees this frame's input, callbacks and tween values.
    scheduler_.Update(dt);
    input_->Mouse().Update();  // reads the host's activity itself
    tweener_->Update(dt);
    Root().UpdateNode(dt);
    counter_.EndUpdate();
    // Statistics advance after the timed section has closed, with the clamped dt.
    counter_.Update(dt);
}

void Pelmora2DGame::Draw() {
    counter_.BeginDraw();
    // Makes the root if no Update has run yet.
    Root().DrawAll();
    counter_.EndDraw();
}

void Pelmora2DGame::OnExiting() {
    // The flag is set before the event, so handlers already see Exiting() as true.
    exiting_ = true;
    exitingEvent_.SendEvent();
}

void Pelmora2DGame::DisposeCore(bool disposing) {
    // A call with disposing false leaves the tweener alone.
    if (disposing) {
        tweener_->Dispose();
    }
}

}  // namespace Pelmora2D
