#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "content/effects/IPlayScreen.h"
#include "controls/IPlayScreenControls.h"
#include "engine/effects/easing/EasingData.h"
#include "engine/graphics/Color.h"
#include "engine/input/ITouchListener.h"
#include "engine/util/EventSender.h"
#include "engine/util/RectangleFloat.h"
#include "engine/util/Scheduler.h"
#include "gameplay/ground/LightColor.h"
#include "gameplay/physics/AABBQuery.h"
#include "gameplay/screen/GameBase.h"
#include "gameplay/screen/PositionProviderValue.h"

namespace Pelmora2D::Visual {
class ClickableLayer;
class LayerColor;
}  // namespace Pelmora2D::Visual

namespace Velvane::Content {
class Hashtable;
}

namespace Velvane::Content::Effects {
class ParticleSystem;
class WindManager;
}

namespace Velvane::Controls {
class Button;
class CoveredButtons;
class FinishView;
class PausePanel;
}  // namespace Velvane::Controls

namespace Velvane::Gameplay {

class BodyClip;
class EndLevelBodyClip;
class HeroBodyClip;
class IBodyClip;
class IClickable;
class IPositionDepedent;
class PlasticineBodyClip;
class TouchPositionProvider;
class Updatable;
class UserData;
class VelvaneLevelBuilder;

// The play screen of one level. It reads the level, has the game's level builder make its world
// and objects, fits the level to the screen, adds the chapter look's backgrounds and particle
// falls, and then runs the level frame by frame: its scheduler, the physics, the ground, the
// grass, the touches nobody owns, its updatable objects and the wind. It routes touches to the
// level objects under them, owns the pause and restart buttons, the pause panel and the
// level-complete view, and holds the shared slots (hero, exit, portals...) level objects look up.
//
// Made with Node::Create<VelvaneGame>(chapter index) while an engine game is running (it registers
// with the game's touch and keys controllers); disposed by its owner when the screen goes.
class VelvaneGame : public GameBase,
                    public Pelmora2D::Input::ITouchListener,
                    public Content::Effects::IPlayScreen,
                    public Controls::IPlayScreenControls {
public:
    using NodePtr = std::shared_ptr<Pelmora2D::Visual::Node>;

    explicit VelvaneGame(int chapterIndex);
    ~VelvaneGame() override;

    // ---- loading ----
    // Seeds the shared random generator with the level file number held before (0 on a new play
    // screen), then loads "level" + n + "iPhone".
    void LoadLevelIndex(int levelFileIndex);
    // LoadLevelIndex for a level record read elsewhere (tools and tests): the same seeding, build
    // and time scale.
    void LoadLevelRecord(int levelFileIndex, const Content::Level& level);
    // DoLoadLevel, then the builder's time scale becomes 1.2.
    void LoadLevel(std::string_view name);
    void ProcessLevel(const Content::Level& level) override;
    void OnLoadLevelLevel() override;
    static constexpr float PlayTimeScale = 1.2f;

    // ---- the frame ----
    void UpdateGame(float dt) override;
    void OnBodyClipReleased(BodyClip& clip) override;

    // ---- pause, keys, restart ----
    bool Paused() const override { return GameBase::Paused(); }
    void SetPaused(bool value) override;
    void PauseForFocusLoss();
    void OpenPausePanel();
    void OnBackPress();
    void OnRestartKey();
    // The hero has reached the exit and its finish is not handled yet.
    bool EnteringEndPortal() const;

    // ---- restart, failure and finish (VelvaneGameFinish.cpp) ----
    // Restarts at once (delay below 1e-4 s) or after delay seconds of level time.
    void Fail(float delay);
    // Level files 0 and 66 always reload. Otherwise only while the restart is enabled: the lock
    // closes for 1.5 s, the black layer fades in and out, and the level resets in place at once.
    // A failure refused by the lock is taken up when the lock ends, if the hero is still in it.
    void Restart() override;
    // Resets the play time and the lights, then every restartable object: the bodies' clips in
    // creation order, then the updatables in order.
    void SoftRestart();
    // The hero's finish is blocked, then the application reloads the level.
    void HardRestart();
    void EnableRestart();
    // Clears a set restart flag and refreshes the button.
    void DisableRestart();
    void RefreshRestartButton();
    void HideRestartButton();
    void ShowRestartButton();
    void Back() override;
    void Skip() override;
    void DisableEvents();
    // The hero reached the exit: the level is scored, the level-complete view shows and the level
    // zooms in on viewPosition (level pixels).
    void Finish(Pelmora2D::Vector2 viewPosition);
    void FinishWithViewPosition(Controls::FinishView& view, Pelmora2D::Vector2 viewPosition);
    // Disables the button, which stops taking touches and fades out (none: nothing).
    static void HideButton(Controls::Button* button);
    // Moves and scales the level layer in time seconds so that point (level-layer units times the
    // layer's scale) comes to the screen centre at k times the scale, the position kept between
    // leftBottom and rightTop.
    void ZoomToScaleRightTopLeftBottomTime(Pelmora2D::Vector2 point, float k, Pelmora2D::Vector2 rightTop,
                                           Pelmora2D::Vector2 leftBottom, float time,
                                           const Pelmora2D::Effects::Easing::EasingFunction& easing);
    void ZoomToScaleTime(Pelmora2D::Vector2 point, float k, float time);
    // The exit's portal and the energy lights hide during the opening scene and come back after.
    void HideBonuses();
    void ShowBonuses();
    // The progress store the level is scored into (the game's own unless another was set).
    UserData& Progress() const;
    void SetProgress(UserData* progress) noexcept { progress_ = progress; }
    // Failures reported (Fail), and the score of the finish, if any.
    int Failures() const noexcept { return failures_; }
    std::optional<int> FinishScore() const noexcept { return finishScore_; }
    static constexpr float RestartLockSeconds = 1.5f;
    static constexpr float BlackFadeOpacity = 150.0f / 255.0f;
    static constexpr float BlackFadeInSeconds = 0.3f;
    static constexpr float BlackHoldSeconds = 0.1f;
    static constexpr float BlackFadeOutSeconds = 0.6f;
    static constexpr float FinishZoom = 1.2f;
    static constexpr float FinishZoomSeconds = 0.8f;
    static constexpr int FinishViewLayer = 16;
    static constexpr float DisabledButtonOpacity = 150.0f / 255.0f;

    // ---- touches (ITouchListener) ----
    bool TouchBegin(Pelmora2D::Input::Touch& touch) override;
    bool TouchMove(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;
    // Offers the touch to the clickables in the 3 x 3 m box round it, highest priority first, then
    // nearest (ties within 1e-4 m keep the order the world query found them in); free: a re-offer,
    // which only objects accepting free touches take. True when one took it.
    bool ProcessTouchIsFree(Pelmora2D::Input::Touch& touch, bool free);
    void UpdateFreeTouch(Pelmora2D::Input::Touch& touch);
    // An owner gives its touch back without ending it; the touch is free again. Nothing for a
    // touch whose end is being delivered.
    void FreeTouch(Pelmora2D::Input::Touch& touch);
    // Takes the touch from its owner, which gets its end.
    void ReleaseTouch(Pelmora2D::Input::Touch& touch) override;
    TouchPositionProvider* GetTouchProvider(const Pelmora2D::Input::Touch& touch) const;
    void AddPositionProvider(PositionProviderValue value);
    // Drops every entry of the provider; the listeners hear of it, so none keeps watching it.
    void RemovePositionProvider(IVectorPositionProvider* provider);
    IVectorPositionProvider* GetRandomPositionProvider() const;
    static constexpr float TouchQuerySize = 3.0f;
    static constexpr float TouchWeight = 5.0f;
    static constexpr float HeroWeight = 5.0f;

    IClickable* TouchOwner(const Pelmora2D::Input::Touch& touch) const;
    const std::vector<Pelmora2D::Input::Touch*>& FreeTouches() const noexcept { return freeTouches_; }
    const std::vector<PositionProviderValue>& PositionProviders() const noexcept { return positionProviders_; }
    float TotalWeight() const noexcept { return totalWeight_; }
    std::vector<IPositionDepedent*>& PositionListeners() noexcept { return positionListeners_; }

    // ---- registries and services ----
    // The hero, also a position provider of weight 5.
    void RegisterHero(HeroBodyClip& hero);
    // The hero going with its level: no longer the hero, nor a watched position. The listeners are
    // not told; they go with the level too.
    void ForgetHero(const HeroBodyClip& hero) noexcept;
    HeroBodyClip* Hero() const noexcept { return hero_; }
    EndLevelBodyClip* Exit() const noexcept { return exit_; }
    void SetExit(EndLevelBodyClip* exit) noexcept { exit_ = exit; }
    BodyClip* EndRose() const noexcept { return endRose_; }
    void SetEndRose(BodyClip* rose) noexcept { endRose_ = rose; }
    BodyClip* Balloon() const noexcept { return balloon_; }
    void SetBalloon(BodyClip* balloon) noexcept { balloon_ = balloon; }
    // The first portal of each colour (the item value "color").
    BodyClip* GetTeleport(const std::string& colour) const;
    void SetTeleport(const std::string& colour, BodyClip* portal);
    void CollectStar() noexcept { ++stars_; }
    int Stars() const noexcept { return stars_; }
    // The deformable grounds, in the order they were built.
    std::vector<PlasticineBodyClip*>& Grounds() noexcept { return grounds_; }
    // Every ground glides back to rest.
    void RenewGround();
    std::vector<BodyClip*>& SnotPoints() noexcept { return snotPoints_; }
    std::vector<std::shared_ptr<Pelmora2D::IUpdatable>>& UpdatableObjects() noexcept { return updatableObjects_; }
    std::vector<Updatable*>& UpdatableItems() noexcept { return updatableItems_; }

    // ---- the look ----
    int ChapterIndex() const override { return chapterIndex_; }
    bool IsBlack() const override { return isBlack_; }
    bool IsWhite() const override { return isWhite_; }
    float PhysicsScale() const override;
    // ---- what the screen controls reach ----
    const NodePtr& LevelLayer() const override { return GameBase::LevelLayer(); }
    // A clickable level object, the hero or a light pickup with a fixture that reaches into the
    // box (metres); false before the level has a world.
    bool HasInteractiveObjectIn(Pelmora2D::Vector2 lower, Pelmora2D::Vector2 upper) override;
    Gameplay::UserData& Progress() override;
    void AddUpdatable(std::shared_ptr<Pelmora2D::IUpdatable> updatable) override;
    static Pelmora2D::Graphics::Color GetButtonsColor(int chapterIndex);
    Pelmora2D::Graphics::Color ButtonsColor() const noexcept { return buttonsColor_; }

    float LightPower() const override { return lightPower_; }
    void SetLightPower(float value) override;
    void RefreshLightColor();
    bool LightDirty() const noexcept { return lightDirty_; }
    const Gameplay::LightColor& CurrentLightColor() const noexcept { return lightColor_; }
    const Gameplay::LightColor& ChapterLightColor() const noexcept { return chapterLightColor_; }
    // Metres.
    Pelmora2D::Vector2 LightPoint() const noexcept { return lightPoint_; }
    void SetLightPoint(Pelmora2D::Vector2 value) noexcept { lightPoint_ = value; }
    float FlyOpacity() const override { return flyOpacity_; }
    void SetFlyOpacity(float value) override;
    const Content::Effects::WindManager& Wind() const override { return *wind_; }

    // Level pixels, and the part of the level the screen shows (level pixels and metres).
    Pelmora2D::Vector2 LevelSize() const noexcept override { return levelSize_; }
    const Pelmora2D::RectangleFloat& VisibleRect() const noexcept { return visibleRect_; }
    const Pelmora2D::RectangleFloat& VisibleRectMeters() const noexcept { return visibleRectMeters_; }

    // ---- state ----
    VelvaneLevelBuilder* LevelBuilder() const;
    Pelmora2D::Scheduler& Scheduler() noexcept { return scheduler_; }
    int LevelFileIndex() const noexcept override { return levelFileIndex_; }
    // Set by the application before the load: the level is entered afresh, not restarted.
    bool IsNewLevel() const override { return isNewLevel_; }
    void SetIsNewLevel(bool value) noexcept { isNewLevel_ = value; }
    bool TouchesEnabled() const noexcept { return touchesEnabled_; }
    void SetTouchesEnabled(bool value) noexcept { touchesEnabled_ = value; }
    bool RestartEnabled() const noexcept { return restartEnabled_; }
    bool RestartButtonHidden() const noexcept { return restartButtonHidden_; }
    void SetRestartButtonHidden(bool value) noexcept { restartButtonHidden_ = value; }
    bool Finished() const noexcept { return finished_; }
    void SetFinished(bool value) noexcept { finished_ = value; }

    Pelmora2D::Events::EventSender<>& BackEvent() noexcept { return backEvent_; }
    Pelmora2D::Events::EventSender<>& RestartEvent() noexcept { return restartEvent_; }
    Pelmora2D::Events::EventSender<>& NextEvent() noexcept { return nextEvent_; }

    const NodePtr& BackgroundLayer() const noexcept { return backgroundLayer_; }
    const std::shared_ptr<Controls::CoveredButtons>& CoveredButtons() const noexcept { return coveredButtons_; }
    const std::shared_ptr<Controls::Button>& PauseButton() const noexcept { return pauseButton_; }
    const std::shared_ptr<Controls::Button>& RestartButton() const noexcept { return restartButton_; }
    const std::shared_ptr<Pelmora2D::Visual::ClickableLayer>& ClickableLayer() const noexcept { return clickableLayer_; }
    const std::shared_ptr<Pelmora2D::Visual::LayerColor>& BlackLayer() const noexcept { return blackLayer_; }
    const std::shared_ptr<Controls::PausePanel>& PausePanel() const noexcept { return pausePanel_; }
    const std::shared_ptr<Controls::FinishView>& FinishView() const noexcept { return finishView_; }
    Content::Effects::ParticleSystem* Flies() const override { return flies_.get(); }
    Content::Effects::ParticleSystem* Grass() const override { return grass_.get(); }
    const std::shared_ptr<Content::Effects::ParticleSystem>& EnergyParticles() const noexcept { return energy_; }
    const std::shared_ptr<Content::Effects::ParticleSystem>& Dust() const noexcept { return dust_; }
    const NodePtr& GroundFall() const noexcept { return groundFall_; }
    const std::shared_ptr<Content::Effects::ParticleSystem>& Particles() const noexcept { return particles_; }

protected:
    void Initialize() override;
    void DisposeCore(bool disposing) override;

private:
    void Unregister();
    void BeginLoad(int levelFileIndex);
    void CreateFlyes();
    void CreateGrass();
    void CreateEnergy();
    void FitLevel();
    void CreateBackgrounds(const Content::Level& level);
    void ProcessBackgroundItem(const Content::Hashtable& item);
    void CreateParticles();
    void CreateDust();
    void CreateGroundFall();
    void ReofferFreeTouches();
    void RemoveTouchProvider(const Pelmora2D::Input::Touch& touch);

    // The fields follow the order in which the screen sets itself up (the constructor, then
    // Initialize), so that one reads beside the other: the lists, the chapter's look, the input
    // registrations, the layers, then the buttons and panels.
    int chapterIndex_;
    bool isBlack_;
    bool isWhite_;
    std::vector<BodyClip*> snotPoints_;
    Pelmora2D::Events::EventSender<> restartEvent_;
    Pelmora2D::Events::EventSender<> backEvent_;
    Pelmora2D::Events::EventSender<> nextEvent_;
    std::vector<std::shared_ptr<Pelmora2D::IUpdatable>> updatableObjects_;
    std::vector<Updatable*> updatableItems_;
    std::vector<Pelmora2D::Input::Touch*> acceptedTouches_;
    Pelmora2D::Scheduler scheduler_;
    Pelmora2D::Vector2 levelSize_;
    std::vector<PlasticineBodyClip*> grounds_;
    std::vector<Pelmora2D::Input::Touch*> freeTouches_;
    bool touchesEnabled_ = true;
    Pelmora2D::Vector2 lightPoint_;
    float lightPower_ = 1;
    bool lightDirty_ = false;
    Gameplay::LightColor chapterLightColor_;
    Gameplay::LightColor lightColor_;
    float flyOpacity_ = 255;
    bool isNewLevel_ = true;
    std::shared_ptr<Content::Effects::WindManager> wind_;
    std::unordered_map<const Pelmora2D::Input::Touch*, IClickable*> touchOwners_;
    // The touch whose end is being delivered, which FreeTouch leaves alone.
    const Pelmora2D::Input::Touch* endingTouch_ = nullptr;
    std::vector<PositionProviderValue> positionProviders_;
    std::vector<std::unique_ptr<TouchPositionProvider>> touchProviders_;
    float totalWeight_ = 0;
    std::vector<IPositionDepedent*> positionListeners_;
    // The clickables under a touch being offered, one list per nesting depth of the offer.
    std::deque<std::vector<IClickable*>> candidates_;
    std::size_t offerDepth_ = 0;
    bool touchRegistered_ = false;
    bool keysRegistered_ = false;
    NodePtr backgroundLayer_;
    std::shared_ptr<Pelmora2D::Visual::ClickableLayer> clickableLayer_;
    std::shared_ptr<Pelmora2D::Visual::LayerColor> blackLayer_;
    Pelmora2D::Graphics::Color buttonsColor_;
    std::shared_ptr<Controls::CoveredButtons> coveredButtons_;
    // The fixtures a covered-button test finds, kept between tests.
    AABBQuery coverQuery_;
    std::shared_ptr<Controls::Button> pauseButton_;
    std::shared_ptr<Controls::Button> restartButton_;
    std::shared_ptr<Controls::PausePanel> pausePanel_;
    std::shared_ptr<Controls::FinishView> finishView_;
    int stars_ = 0;
    std::unordered_map<std::string, BodyClip*> teleports_;
    HeroBodyClip* hero_ = nullptr;
    EndLevelBodyClip* exit_ = nullptr;
    BodyClip* endRose_ = nullptr;
    BodyClip* balloon_ = nullptr;
    int levelFileIndex_ = 0;
    bool restartEnabled_ = false;
    bool restartButtonHidden_ = false;
    bool finished_ = false;
    // A failure whose restart the lock refused.
    bool failureRefused_ = false;
    int failures_ = 0;
    std::optional<int> finishScore_;
    UserData* progress_ = nullptr;
    std::shared_ptr<Content::Effects::ParticleSystem> flies_;
    std::shared_ptr<Content::Effects::ParticleSystem> grass_;
    std::shared_ptr<Content::Effects::ParticleSystem> energy_;
    std::shared_ptr<Content::Effects::ParticleSystem> dust_;
    NodePtr groundFall_;
    std::shared_ptr<Content::Effects::ParticleSystem> particles_;
    Pelmora2D::RectangleFloat visibleRect_;
    Pelmora2D::RectangleFloat visibleRectMeters_;
};

}  // namespace Velvane::Gameplay
