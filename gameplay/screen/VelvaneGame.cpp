/*
 * Runs a chapter's play screen on top of GameBase: it creates the level's particle effects,
 * backgrounds, borders and buttons, fits the level layer to the screen and updates scheduler,
 * builder, grounds, grass, background effects, items and wind each frame. Level objects register
 * in its lists, and OnBodyClipReleased takes them out again. Loading goes BeginLoad, GameBase's
 * load with ProcessLevel and OnLoadLevelLevel, then the builder's time scale. Initialize adds
 * touch and key listeners that Unregister removes, and the destructor releases the builder before
 * anything else.
 */
#include "gameplay/screen/VelvaneGame.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <utility>

#include "content/catalog/ClipCatalog.h"
#include "content/config/ScreenConstants.h"
#include "content/config/VelvaneConfig.h"
#include "content/effects/WindManager.h"
#include "content/effects/backgrounds/BackgroundFactory.h"
#include "content/effects/particles/BlackFall.h"
#include "content/effects/particles/BlueLights.h"
#include "content/effects/particles/GroundFall.h"
#include "content/effects/particles/LastParticles.h"
#include "content/effects/particles/ParticleSystem.h"
#include "content/effects/particles/SnowFall.h"
#include "content/effects/particles/ValentineFall.h"
#include "content/effects/particles/WhiteSnow.h"
#include "content/level/Hashtable.h"
#include "content/level/Level.h"
#include "content/level/LevelsCache.h"
#include "content/level/List.h"
#include "controls/Button.h"
#include "controls/CoveredButtons.h"
#include "controls/FinishView.h"
#include "controls/LookColors.h"
#include "controls/PausePanel.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/input/KeysController.h"
#include "engine/input/TouchController.h"
#include "engine/util/ColorExtensions.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/visual/ClickableLayer.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/Sprite.h"
#include "gameplay/BodyClip.h"
#include "gameplay/IClickable.h"
#include "gameplay/IRestartable.h"
#include "gameplay/exit/EndLevelBodyClip.h"
#include "gameplay/ground/PlasticineBodyClip.h"
#include "gameplay/ground/PlasticineConstants.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/objects/EnergyBodyClip.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/screen/TouchPositionProvider.h"
#include "progress/UserData.h"

namespace Velvane::Gameplay {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
using Content::Effects::ParticleSystem;
using Pelmora2D::Pelmora2DGame;
using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Visual::Node;

namespace {

constexpr float kButtonScale = 1.3f;
constexpr float kRestartIconScale = 0.6f;
// Buttons and the pause panel share layer 15, above the level layer at 0; the black cover at 100
// sits over all of them.
constexpr int kClickableLayer = 15;
constexpr int kBlackLayer = 100;
constexpr int kPausePanelLayer = 15;
// Inside the level layer, below the effects placed at -2 and -1.
constexpr int kBackgroundLayer = -10;
// Dust particles made with the level, so that puffs raised while it is played allocate nothing:
// a busy level keeps a few dozen alive at once (each fades out within three seconds).
constexpr int kDustParticles = 64;
// The design height the level files place backgrounds against, and the wide design width.
constexpr float kDesignHeight = 640;
constexpr float kBackgroundDesignWidth = 960;

// The catalog is searched by the name after the first slash, so "common/McFly" is looked up as
// "McFly"; with no slash, find gives npos and npos + 1 is 0, so the whole name is used. Only a
// catalogued movie clip loads movie-clip data; any other or unknown name loads sprite data.
std::shared_ptr<ParticleSystem> MakeParticleSystem(const std::string& art) {
    std::optional<Content::ClipEntry> entry = Content::ClipCatalog::Find(art.substr(art.find('/') + 1));
    if (entry && entry->Kind == Content::ClipKind::MovieClip) {
        return Node::Create<ParticleSystem>(Pelmora2DGame::LoadMovieClipData(art));
    }
    return Node::Create<ParticleSystem>(Pelmora2DGame::LoadSpriteData(art));
}

}  // namespace

VelvaneGame::VelvaneGame(int chapterIndex)
    : chapterIndex_(chapterIndex),
      isBlack_(chapterIndex == BlackChapterIndex),
      isWhite_(chapterIndex == WhiteChapterIndex) {
    snotPoints_.reserve(64);
    grounds_.reserve(8);
}

VelvaneGame::~VelvaneGame() {
    // The clips' destructors may still ask the play screen for its hero, scheduler or lists.
    ReleaseBuilder();
    Unregister();
}

void VelvaneGame::Initialize() {
    GameBase::Initialize();
    // The screen size serves until ProcessLevel replaces it with the level's own Width and Height.
    if (Pelmora2DGame* game = Pelmora2DGame::Instance(); game != nullptr && game->HasRoot()) {
        levelSize_ = game->Root().ScreenSize();
    }

    Vector2 light = Content::ScreenConstants::ScreenSize;
    if (isBlack_) {
        // The black chapter moves the light to half the screen width and twice its height.
        light = {light.X * 0.5f, light.Y * 2.0f};
    }
    lightPoint_ = light * Box2DConfig::DefaultConfig().Scale;
    lightPower_ = 1;
    chapterLightColor_ = PlasticineConstants::LightFor(chapterIndex_, isBlack_, isWhite_);
    lightColor_ = chapterLightColor_;
    flyOpacity_ = 255;

    Pelmora2DGame* game = Pelmora2DGame::Instance();
    if (game != nullptr) {
        game->TouchController().AddListener(*this, 0);
        // Recorded so that Unregister removes only listeners that were added.
        touchRegistered_ = true;
    }

    wind_ = std::make_shared<Content::Effects::WindManager>(isWhite_ ? 0.02f : 0.03f);

    backgroundLayer_ = Node::Create();
    // A child of the level layer, so it follows the level's fit; FitLevel adds its own scale and
    // offset on top.
    LevelLayer()->AddChild(backgroundLayer_, kBackgroundLayer);

    clickableLayer_ = Node::Create<Pelmora2D::Visual::ClickableLayer>();
    // On the screen node rather than the level layer, so the buttons are not scaled by the level's
    // fit.
    AddChild(clickableLayer_, kClickableLayer);
    blackLayer_ = Node::Create<Pelmora2D::Visual::LayerColor>(
        Pelmora2D::Graphics::Color::Black(), Pelmora2DGame::LoadSpriteData("menu/whitePixel"));
    AddChild(blackLayer_, kBlackLayer);
    blackLayer_->SetVisible(false);

    buttonsColor_ = GetButtonsColor(chapterIndex_);
    coveredButtons_ = Node::Create<Controls::CoveredButtons>(*this);
    AddChild(coveredButtons_, 0);
    const Vector2 backPosition = Content::VelvaneConfig::BackButtonPosition();
    pauseButton_ =
        Node::Create<Controls::Button>("menu/McButtonBackground", "menu/McButtonPressed", "menu/McPauseIcon");
    pauseButton_->SetBaseScale(kButtonScale);
    pauseButton_->TouchEndEvent().AddListener(Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>(
        [this](Pelmora2D::Visual::NodeTouch) { OnBackPress(); }));
    pauseButton_->SetPosition(backPosition);
    pauseButton_->SetColor(buttonsColor_);
    clickableLayer_->AddChild(coveredButtons_->Hold(pauseButton_), 0);

    restartButton_ = Node::Create<Controls::Button>("menu/McButtonBackground", "menu/McButtonPressed",
                                                    "menu/McRestartIcon");
    restartButton_->SetBaseScale(kButtonScale);
    restartButton_->IconSprite()->SetScale(kRestartIconScale);
    restartButton_->TouchEndEvent().AddListener(Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>(
        [this](Pelmora2D::Visual::NodeTouch) { Restart(); }));
    // One scaled button width to the left of the pause button: 64 × 1.3 = 83.2 units.
    restartButton_->SetPosition(backPosition - Vector2(64 * kButtonScale, 0));
    restartButton_->SetColor(buttonsColor_);
    // Restart starts disabled and dimmed; the tween below enables it after RestartLockSeconds.
    restartButton_->SetEnabled(false);
    restartButton_->SetOpacityFloat(DisabledButtonOpacity);
    clickableLayer_->AddChild(coveredButtons_->Hold(restartButton_), 0);

    pausePanel_ = Node::Create<Controls::PausePanel>(*this);
    AddChild(pausePanel_, kPausePanelLayer);
    finishView_ = Node::Create<Controls::FinishView>(*this);
    stars_ = 0;

    Tweens::Schedule(*LevelLayer(), RestartLockSeconds, [this](Node&) { EnableRestart(); });

    if (game != nullptr) {
        // The back key shares OnBackPress with the pause button and F5 calls OnRestartKey;
        // keysRegistered_ lets Unregister remove exactly these.
        game->KeysController().AddBackKeyListener(Pelmora2D::Action::Bind<&VelvaneGame::OnBackPress>(this),
                                                  0);
        game->KeysController().AddKeyListener(Pelmora2D::Input::Key::F5,
                                              Pelmora2D::Action::Bind<&VelvaneGame::OnRestartKey>(this));
        keysRegistered_ = true;
    }
}

// Each flag is cleared before its listeners are removed, so a second call, from the destructor
// after DisposeCore, does nothing.
void VelvaneGame::Unregister() {
    Pelmora2DGame* game = Pelmora2DGame::Instance();
    if (game == nullptr) {
        return;
    }
    if (touchRegistered_) {
        touchRegistered_ = false;
        // The touch listener is removed only if the controller still holds it.
        if (game->TouchController().HasListener(*this)) {
            game->TouchController().RemoveListener(*this);
        }
    }
    if (keysRegistered_) {
        keysRegistered_ = false;
        game->KeysController().RemoveBackKeyListener(
            Pelmora2D::Action::Bind<&VelvaneGame::OnBackPress>(this));
        game->KeysController().RemoveKeyListener(Pelmora2D::Input::Key::F5,
                                                 Pelmora2D::Action::Bind<&VelvaneGame::OnRestartKey>(this));
    }
}

void VelvaneGame::DisposeCore(bool disposing) {
    // Listeners and panels are released only when disposing is true.
    if (disposing) {
        Unregister();
        pausePanel_->Dispose();
        finishView_->Dispose();
    }
    GameBase::DisposeCore(disposing);
}

Color VelvaneGame::GetButtonsColor(int chapterIndex) {
    return Controls::LookColor(chapterIndex, 2.0f);
}

float VelvaneGame::PhysicsScale() const {
    return Box2DConfig::DefaultConfig().Scale;
}

void VelvaneGame::AddUpdatable(std::shared_ptr<Pelmora2D::IUpdatable> updatable) {
    Updatables().push_back(std::move(updatable));
}

Gameplay::UserData& VelvaneGame::Progress() {
    return std::as_const(*this).Progress();
}

namespace {

// Whether a fixture reaches into the box: the box cut to the fixture's bounding box is sampled at
// 4 x 4 points; edges never count.
bool FixtureOverlaps(const FixtureHandle& fixture, const b2AABB& box) {
    // Intersects the query box with the fixture's own bounding box for child 0; when the two do
    // not meet, lower exceeds upper on some axis and the test fails at once.
    const b2AABB bounds = fixture.AABB(0);
    const b2Vec2 lower(std::max(box.lowerBound.x, bounds.lowerBound.x),
                       std::max(box.lowerBound.y, bounds.lowerBound.y));
    const b2Vec2 upper(std::min(box.upperBound.x, bounds.upperBound.x),
                       std::min(box.upperBound.y, bounds.upperBound.y));
    if (lower.x > upper.x || lower.y > upper.y) {
        return false;
    }
    const b2Shape* shape = fixture.Shape();
    if (shape == nullptr || shape->GetType() == b2Shape::e_edge) {
        return false;
    }
    const b2Transform transform = fixture.Body().Transform();
    // Samples the centres of a 4 by 4 grid over the intersection: for x from 0 to 2 the columns
    // are 0.25, 0.75, 1.25 and 1.75, so the intersection's own borders are never tested.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const Vector2 point(lower.x + (upper.x - lower.x) * ((static_cast<float>(i) + 0.5f) / 4),
                                lower.y + (upper.y - lower.y) * ((static_cast<float>(j) + 0.5f) / 4));
            // A circle is tested by distance from its centre moved into world space, with points
            // on the rim counting; other shapes use the fixture's own point test.
            if (shape->GetType() == b2Shape::e_circle) {
                const auto* circle = static_cast<const b2CircleShape*>(shape);
                const b2Vec2 centre = b2Mul(transform, circle->m_p);
                const float dx = point.X - centre.x;
                const float dy = point.Y - centre.y;
                if (dx * dx + dy * dy <= circle->m_radius * circle->m_radius) {
                    return true;
                }
            } else if (fixture.TestPoint(point)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool VelvaneGame::HasInteractiveObjectIn(Vector2 lower, Vector2 upper) {
    if (Builder() == nullptr) {
        return false;
    }
    b2AABB box;
    box.lowerBound = {lower.X, lower.Y};
    box.upperBound = {upper.X, upper.Y};
    coverQuery_.Fixtures.clear();
    // The query reports fixtures by bounding box only; FixtureOverlaps below checks the shape
    // itself.
    Builder()->World().QueryAABB(
        box, [this](const FixtureHandle& fixture) { return coverQuery_.CallbackReportFixture(fixture); });
    for (const FixtureHandle& fixture : coverQuery_.Fixtures) {
        // A body whose user data is not a BodyClip gives a null clip, which none of the three
        // tests accepts.
        auto* clip = dynamic_cast<BodyClip*>(fixture.Body().UserData());
        // Any hero counts, and a light pickup itself (not a class made from it).
        const bool interactive = dynamic_cast<IClickable*>(clip) != nullptr ||
                                 dynamic_cast<HeroBodyClip*>(clip) != nullptr ||
                                 (clip != nullptr && typeid(*clip) == typeid(EnergyBodyClip));
        if (interactive && FixtureOverlaps(fixture, box)) {
            return true;
        }
    }
    return false;
}

VelvaneLevelBuilder* VelvaneGame::LevelBuilder() const {
    // Assumes the builder is the VelvaneLevelBuilder that ProcessLevel installs; gives null when
    // there is none.
    return static_cast<VelvaneLevelBuilder*>(Builder());
}

// ---- loading ----

void VelvaneGame::BeginLoad(int levelFileIndex) {
    Pelmora2D::Maths::SetRandom(Pelmora2D::Random(levelFileIndex_));
    levelFileIndex_ = levelFileIndex;
    pausePanel_->SetLevelIndex(levelFileIndex);
}

void VelvaneGame::LoadLevelIndex(int levelFileIndex) {
    BeginLoad(levelFileIndex);
    LoadLevel(Content::LevelsCache::LevelName(levelFileIndex));
}

void VelvaneGame::LoadLevelRecord(int levelFileIndex, const Content::Level& level) {
    BeginLoad(levelFileIndex);
    GameBase::LoadLevelRecord(level);
    // Set after the load, because ProcessLevel replaces the builder during it.
    Builder()->SetTimeScale(PlayTimeScale);
}

void VelvaneGame::LoadLevel(std::string_view name) {
    DoLoadLevel(name);
    Builder()->SetTimeScale(PlayTimeScale);
}

void VelvaneGame::ProcessLevel(const Content::Level& level) {
    // The black chapter makes neither flies nor grass, and they are not added below either.
    if (!isBlack_) {
        CreateFlyes();
        CreateGrass();
    }
    CreateEnergy();
    // The effects above exist before the builder is made and runs; they join the layer only after
    // the build.
    SetBuilder(LevelBuilderBase::Create<VelvaneLevelBuilder>(*this));
    GameBase::ProcessLevel(level);
    const Content::Hashtable& properties = *level.LevelProperties;
    // The level's own size replaces the screen size; FitLevel, the backgrounds and the Valentine
    // particles all read it, so it comes first.
    levelSize_ = {properties.GetFloat("Width"), properties.GetFloat("Height")};
    FitLevel();
    // Level-layer depths: energy 9, flies 6, dust 1, grass and ground fall -1, background layer
    // -10.
    LevelLayer()->AddChild(energy_, 9);
    CreateBackgrounds(level);
    CreateParticles();
    CreateDust();
    CreateGroundFall();
    if (!isBlack_) {
        LevelLayer()->AddChild(flies_, 6);
        LevelLayer()->AddChild(grass_, -1);
    }
}

void VelvaneGame::FitLevel() {
    const Vector2 root = Content::VelvaneConfig::RootSize();
    const float width = levelSize_.X;
    const float height = levelSize_.Y;
    // Width fills the root; the Valentine chapter instead fits whichever side is tighter and
    // centres horizontally.
    float scale = root.X / width;
    if (chapterIndex_ == ValentineChapterIndex) {
        scale = std::min(root.X / width, root.Y / height);
    }
    Node& layer = *LevelLayer();
    layer.SetScaleVec({scale, scale});
    if (chapterIndex_ == ValentineChapterIndex) {
        layer.SetX((root.X - scale * width) * 0.5f);
    }
    // Example: root 960×640, level 1920×1000 gives scale 0.5 and Y = 640 − 500 = 140; a Valentine
    // level 960×1280 gives scale min(1, 0.5) = 0.5 and X = (960 − 480) × 0.5 = 240.
    layer.SetY(root.Y - scale * height);

    const float y = layer.Y();
    // The strip below the layer, back in level units: 140 / 0.5 = 280 in the example, so the
    // visible rect starts at −280 and is 1000 + 280 = 1280 tall before the metre conversion.
    const float below = y / scale;
    const float metres = Box2DConfig::DefaultConfig().Scale;
    visibleRectMeters_ =
        Pelmora2D::RectangleFloat(0 * metres, -below * metres, width * metres, (height + below) * metres);
    visibleRect_ =
        Pelmora2D::RectangleFloat(visibleRectMeters_.X / metres, visibleRectMeters_.Y / metres,
                                  visibleRectMeters_.Width / metres, visibleRectMeters_.Height / metres);
    if (chapterIndex_ == ValentineChapterIndex) {
        backgroundLayer_->SetScale(1);
        backgroundLayer_->SetPosition({0, 0});
    } else {
        // Backgrounds take the larger of the two design ratios: 1920 / 960 = 2 and 1280 / 640 = 2
        // in the example give 2, and the layer starts at the bottom of the visible rect.
        const float backgroundScale =
            std::max(width / kBackgroundDesignWidth, (height + below) / kDesignHeight);
        backgroundLayer_->SetScaleVec({backgroundScale, backgroundScale});
        backgroundLayer_->SetY(-below);
    }
}

void VelvaneGame::CreateFlyes() {
    flies_ = MakeParticleSystem("common/McFly");
    if (chapterIndex_ == LastChapterIndex) {
        flies_->SetColor(Pelmora2D::Util::Extensions::ColorExtensions::ToRGBColor(0xBAFB17));
    }
}

void VelvaneGame::CreateGrass() {
    const std::string art = Choose<std::string>("common/McTotalGrass", std::nullopt, "chapter4/McWhiteGrass",
                                                "chapter5/McGrass_5", "chapter6/McGrass_6");
    grass_ = MakeParticleSystem(chapterIndex_ == ValentineChapterIndex ? "newFriend/McGrass_7" : art);
}

void VelvaneGame::CreateEnergy() {
    energy_ = MakeParticleSystem("common/McEnergyBall");
}

void VelvaneGame::CreateDust() {
    dust_ = MakeParticleSystem(isWhite_ ? "chapter4/McDustWhite" : "common/McDust");
    dust_->ReserveParticles(kDustParticles);
    LevelLayer()->AddChild(dust_, 1);
}

void VelvaneGame::CreateGroundFall() {
    groundFall_ = Node::Create<Content::Effects::GroundFall>(static_cast<const IPlayScreen&>(*this));
    LevelLayer()->AddChild(groundFall_, -1);
}

void VelvaneGame::CreateParticles() {
    namespace Fx = Content::Effects;
    std::shared_ptr<Fx::GravityParticleSystem> fall;
    int count = 0;
    // The last chapter has no falling particles, so particles_ is left as it was.
    if (chapterIndex_ == LastChapterIndex) {
        return;
    }
    // Checks run in order: the white flag is tested before chapter 2 and the black flag before the
    // fourth-look and Valentine chapters; blue lights go into the background layer and share its
    // scale, the others into the level layer.
    if (isWhite_) {
        fall = Node::Create<Fx::WhiteSnow>();
        LevelLayer()->AddChild(fall, -1);
        count = 40;
    } else if (chapterIndex_ == 2) {
        fall = Node::Create<Fx::SnowFall>();
        LevelLayer()->AddChild(fall, 11);
        count = 40;
    } else if (isBlack_) {
        fall = Node::Create<Fx::BlueLights>();
        backgroundLayer_->AddChild(fall, -9);
        count = 20;
    } else if (chapterIndex_ == FourthLookChapterIndex) {
        fall = Node::Create<Fx::LastParticles>();
        LevelLayer()->AddChild(fall, 11);
        count = 40;
    } else if (chapterIndex_ == ValentineChapterIndex) {
        fall = Node::Create<Fx::ValentineFall>(levelSize_);
        LevelLayer()->AddChild(fall, -2);
        count = 25;
    } else {
        fall = Node::Create<Fx::BlackFall>();
        LevelLayer()->AddChild(fall, -2);
        count = 40;
    }
    // Fills the bounds with count particles at once: 40 for most effects, 25 for the Valentine
    // fall and 20 for blue lights.
    fall->CreateBetweenBounds(count);
    particles_ = fall;
}

void VelvaneGame::CreateBackgrounds(const Content::Level& level) {
    const std::shared_ptr<Content::List> backgrounds = ItemValues::GetList(*level.LevelProperties, "backgrounds");
    for (std::size_t index = 0; index < backgrounds->Count(); ++index) {
        const Content::Value& value = (*backgrounds)[index];
        auto item = value.AsHashtable();
        if (!item) {
            // Named by its number in the file's list, which a deleted background leaves a gap in.
            throw Pelmora2D::InvalidCastException("Background " + std::to_string(index) + " of the level is a " +
                                                  value.TypeName() + ", not a Hashtable.");
        }
        ProcessBackgroundItem(*item);
    }
}

void VelvaneGame::ProcessBackgroundItem(const Content::Hashtable& item) {
    NodePtr clip = Content::ClipCatalog::Create(ItemValues::GetText(item, "type"));
    std::shared_ptr<Content::Hashtable> config = ItemValues::GetBag(item, "config");
    Vector2 position = ItemValues::GetVector(item, "position");
    const Vector2 scale = ItemValues::GetVector(item, "scale");
    if (chapterIndex_ != ValentineChapterIndex) {
        // Shifts from the design height to this level: a level 1000 high moves each background by
        // 640 − 1000 = −360.
        position.Y += kDesignHeight - levelSize_.Y;
    }
    clip->SetPosition(position);
    // One number for both axes.
    const float initialScale = ItemValues::FindFloat(item, "initialScale").value_or(1.0f);
    // The stored scale is divided by initialScale: 2 with initialScale 0.5 gives 4.
    clip->SetScaleVec({scale.X / initialScale, scale.Y / initialScale});
    clip->SetRotation(ItemValues::DegreesToRadians(-ItemValues::FindFloat(item, "rotation").value_or(0.0f)));

    auto sprite = std::dynamic_pointer_cast<Pelmora2D::Visual::Sprite>(clip);
    // A Valentine sprite is resized and moved to cover the visible screen: topLeft is the level
    // point at the root's origin and screen is the root's size in level units.
    if (chapterIndex_ == ValentineChapterIndex && sprite) {
        const Vector2 root = Content::VelvaneConfig::RootSize();
        const Node& layer = *LevelLayer();
        const Vector2 topLeft = layer.Position() * -1.0f / layer.ScaleX();
        const Vector2 screen = root / layer.ScaleX();
        const float rotation = sprite->Rotation();
        auto near = [rotation](float angle) { return std::abs(rotation - angle) < 1.7453294e-5f; };
        float c = std::cos(rotation);
        float s = std::sin(rotation);
        constexpr float kPi = std::numbers::pi_v<float>;
        // Angles within a tiny margin of a right angle snap to exact cosines and sines, so the box
        // carries no rounding slack.
        if (near(0)) {
            c = 1, s = 0;
        } else if (near(kPi / 2)) {
            c = 0, s = 1;
        } else if (near(kPi) || near(-kPi)) {
            c = -1, s = 0;
        } else if (near(-kPi / 2)) {
            c = 0, s = -1;
        }
        // The bounding box of the screen turned by the rotation: a 960×640 screen at π/2 gives
        // 640×960.
        const Vector2 box{std::abs(c) * screen.X + std::abs(s) * screen.Y,
                          std::abs(s) * screen.X + std::abs(c) * screen.Y};
        const Vector2 size = sprite->TextureSize();
        // The larger factor makes the sprite cover the box on both axes: a 320×480 texture at
        // scale 1 in a 640×960 box gives max(2, 2) = 2.
        const float ratio =
            std::max(box.X / (size.X * sprite->ScaleX()), box.Y / (size.Y * sprite->ScaleY()));
        sprite->SetScaleVec(sprite->ScaleVec() * ratio);
        const Vector2 scaled = size * sprite->ScaleVec();
        const Vector2 anchor = sprite->Anchor();
        // The offset of the texture's centre from its anchor, rotated, is taken off so the centre
        // lands mid-screen; an anchor of 0.5, 0.5 gives no offset.
        const Vector2 offset{(0.5f - anchor.X) * scaled.X, (anchor.Y - 0.5f) * scaled.Y};
        const Vector2 rotated{offset.X * c - offset.Y * s, offset.X * s + offset.Y * c};
        sprite->SetPosition(topLeft + screen * 0.5f - rotated);
    }
    if (chapterIndex_ == LastChapterIndex && sprite) {
        sprite->SetRotation(0);
        // The last chapter drops rotation and scales evenly so the texture's width matches the
        // screen width.
        const float fit = Content::ScreenConstants::ScreenSize.X / sprite->TextureSize().X;
        sprite->SetScaleVec({fit, fit});
    }
    if (auto colour = ItemValues::FindText(*config, "color")) {
        clip->SetColor(Pelmora2D::Util::Extensions::ColorExtensions::ToColor(*colour));
    }
    // Foreground art goes above level objects at depth 10; in the black chapter the config's z,
    // default -10, sets the depth in the background layer; otherwise the builder takes the clip.
    if (ItemValues::Has(*config, "foreground")) {
        LevelLayer()->AddChild(clip, 10);
    } else if (isBlack_) {
        backgroundLayer_->AddChild(clip, ItemValues::FindInt(*config, "z").value_or(kBackgroundLayer));
    } else {
        LevelBuilder()->AddAlphaBackground(clip);
    }
    // A config type makes a background effect that UpdateGame updates each frame.
    if (config->ContainsKey("type")) {
        updatableObjects_.push_back(Content::Effects::BackgroundFactory::Create(
            ItemValues::GetText(*config, "type"), clip, config, this));
    }
}

void VelvaneGame::OnLoadLevelLevel() {
    // Runs after the build, as it needs the ground body and the level's metre size: borders are
    // added on the ground body and the static-body filter is applied to it.
    const BodyHandle& ground = Builder()->GroundBody();
    FarseerUtil::CreateLevelBorders(ground, Builder()->LevelSizeMeters(), false, true, true, true);
    PlasticineConstants::ApplyStaticBodiesFilter(ground);
}

// ---- the frame ----

void VelvaneGame::UpdateGame(float dt) {
    // The scheduler runs first, then the builder, then the grounds' graphics once the builder has
    // updated.
    scheduler_.Update(dt);
    Builder()->Update(dt);
    for (std::size_t i = 0; i < grounds_.size(); ++i) {
        grounds_[i]->UpdateGraphics(dt);
    }
    if (grass_) {
        grass_->Update(dt);
    }
    // Cleared after the builder and grounds have run, so a light change made later in a frame
    // stays raised through the next frame's builder and ground updates.
    lightDirty_ = false;
    ReofferFreeTouches();
    for (std::size_t i = 0; i < updatableObjects_.size(); ++i) {
        updatableObjects_[i]->Update(dt);
    }
    for (std::size_t i = 0; i < updatableItems_.size(); ++i) {
        updatableItems_[i]->Update(dt);
    }
    wind_->Update(dt);
}

void VelvaneGame::OnBodyClipReleased(BodyClip& clip) {
    // Takes the clip out of every list holding a raw pointer to it, so none is left pointing at a
    // released clip.
    std::erase(updatableItems_, static_cast<Updatable*>(&clip));
    std::erase_if(grounds_, [&clip](const PlasticineBodyClip* ground) { return ground == &clip; });
    std::erase(snotPoints_, &clip);
    std::erase_if(teleports_, [&clip](const auto& entry) { return entry.second == &clip; });
    if (hero_ != nullptr && static_cast<BodyClip*>(hero_) == &clip) {
        HeroBodyClip* hero = hero_;
        hero_ = nullptr;
        RemovePositionProvider(hero);
    }
    if (exit_ != nullptr && static_cast<BodyClip*>(exit_) == &clip) {
        exit_ = nullptr;
    }
    // Runs before balloon_ is cleared below, which this test needs; the removed entry's weight
    // leaves the total.
    if (balloon_ == &clip) {
        // The balloon is a watched position too.
        auto* provider = dynamic_cast<IVectorPositionProvider*>(&clip);
        std::erase_if(positionProviders_, [&](const PositionProviderValue& value) {
            if (provider == nullptr || value.Provider != provider) {
                return false;
            }
            totalWeight_ -= value.Weight;
            return true;
        });
    }
    for (BodyClip** held : {&endRose_, &balloon_}) {
        if (*held == &clip) {
            *held = nullptr;
        }
    }
}

// ---- pause, keys, restart ----

void VelvaneGame::SetPaused(bool value) {
    if (Paused() == value) {
        return;
    }
    // Pausing turns off clicks on the buttons and updates of the level layer.
    clickableLayer_->SetInteractionsEnabled(!value);
    LevelLayer()->SetUpdating(!value);
    GameBase::SetPaused(value);
    if (!value) {
        pauseButton_->SetEnabled(true);
    }
    if (particles_) {
        particles_->SetPaused(value);
    }
}

void VelvaneGame::OpenPausePanel() {
    pauseButton_->SetEnabled(false);
    pausePanel_->Show();
    SetPaused(true);
}

void VelvaneGame::PauseForFocusLoss() {
    // Nothing happens once the level is finished or while the panel is already open.
    if (!finished_ && !pausePanel_->Shown()) {
        OpenPausePanel();
    }
}

bool VelvaneGame::EnteringEndPortal() const {
    // True while the hero has completed the level but its finish is not yet handled; back presses
    // are ignored then.
    return hero_ != nullptr && hero_->Completed() && !hero_->FinishHandled();
}

void VelvaneGame::OnBackPress() {
    if (EnteringEndPortal()) {
        return;
    }
    if (finished_) {
        Back();
        // After leaving a finished level the back key listener goes, so further presses do not
        // call Back again.
        if (Pelmora2DGame* game = Pelmora2DGame::Instance()) {
            game->KeysController().RemoveBackKeyListener(
                Pelmora2D::Action::Bind<&VelvaneGame::OnBackPress>(this));
        }
        return;
    }
    // With the panel open, back closes it instead of reopening it.
    if (pausePanel_->Shown()) {
        pausePanel_->Hide();
        return;
    }
    OpenPausePanel();
}

void VelvaneGame::OnRestartKey() {
    // F5 restarts only after the lock has run out and while the game is unpaused, unfinished and
    // shows the restart button.
    if (restartEnabled_ && !Paused() && !finished_ && !restartButtonHidden_) {
        Restart();
    }
}

// ---- registries and the look ----

void VelvaneGame::RegisterHero(HeroBodyClip& hero) {
    hero_ = &hero;
    AddPositionProvider({&hero, HeroWeight});
}

void VelvaneGame::ForgetHero(const HeroBodyClip& hero) noexcept {
    // Only the current hero is forgotten; its watched entries are removed and their weight taken
    // off the total.
    if (hero_ != &hero) {
        return;
    }
    hero_ = nullptr;
    const auto* provider = static_cast<const IVectorPositionProvider*>(&hero);
    std::erase_if(positionProviders_, [&](const PositionProviderValue& value) {
        if (value.Provider != provider) {
            return false;
        }
        totalWeight_ -= value.Weight;
        return true;
    });
}

void VelvaneGame::RenewGround() {
    for (PlasticineBodyClip* ground : grounds_) {
        ground->Restart();
    }
}

BodyClip* VelvaneGame::GetTeleport(const std::string& colour) const {
    auto found = teleports_.find(colour);
    return found != teleports_.end() ? found->second : nullptr;
}

void VelvaneGame::SetTeleport(const std::string& colour, BodyClip* portal) {
    // emplace keeps the first portal set for a colour; a later one with the same colour is
    // ignored.
    teleports_.emplace(colour, portal);
}

void VelvaneGame::SetLightPower(float value) {
    // Changes under 1e-4 are ignored, so the colour is not rebuilt and lightDirty_ stays as it is.
    if (std::abs(lightPower_ - value) < 1e-4f) {
        return;
    }
    lightPower_ = value;
    lightDirty_ = true;
    RefreshLightColor();
}

void VelvaneGame::RefreshLightColor() {
    const Pelmora2D::Graphics::Color light = chapterLightColor_.Light;
    // Each channel is scaled by the power and truncated, alpha kept: red 200 at power 0.5 gives
    // 100.
    auto channel = [this](std::uint8_t value) {
        return static_cast<int>(static_cast<float>(value) * lightPower_);
    };
    lightColor_ = Gameplay::LightColor(
        chapterLightColor_.Color,
        Pelmora2D::Graphics::Color(channel(light.R()), channel(light.G()), channel(light.B()), light.A()));
}

void VelvaneGame::SetFlyOpacity(float value) {
    if (std::abs(flyOpacity_ - value) < 1e-4f) {
        return;
    }
    flyOpacity_ = value;
    if (flies_) {
        // Truncated before the division: 127.9 gives 127 / 255, about 0.498; at 0 or below the
        // flies are hidden.
        flies_->SetOpacityFloat(std::trunc(value) / 255.0f);
        flies_->SetVisible(value > 0);
    }
}

}  // namespace Velvane::Gameplay
