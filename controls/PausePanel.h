#pragma once

#include <memory>
#include <vector>

#include "engine/effects/easing/EasingData.h"
#include "engine/effects/tweening/Tween.h"
#include "engine/graphics/Color.h"
#include "engine/util/Vector.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {
class ClickableLayer;
class LayerColor;
class Sprite;
}  // namespace Pelmora2D::Visual

namespace Velvane::Controls {

class Button;
class IPlayScreenControls;
class ToggleButton;
class VelvaneLabel;

// Pause overlay of a play screen. The screen dims and a panel enters from the right carrying play,
// menu and skip buttons, sound and music toggles, plus the level name and best score. Play hides the
// panel and the play screen resumes once the slide-out finishes; menu and skip exit the level via
// the play screen; the toggles mute or unmute effects/music and persist the choice in preferences.
//
// The play screen creates it hidden during its own construction and passes the level file number
// once the level is known.
class PausePanel : public Pelmora2D::Visual::Node {
public:
    // Seconds of the slides and fades.
    static constexpr float ShowSeconds = 0.35f;
    static constexpr float HideSeconds = 0.5f;
    static constexpr float DimmedOpacity = 0.35f;
    static constexpr float FirstButtonDelay = 0.15f;
    static constexpr float NextButtonDelay = 0.1f;
    static constexpr float ButtonFadeSeconds = 0.3f;
    static constexpr float ButtonScaleSeconds = 0.5f;
    // The panel's right edge sits this far right of the screen's while shown, and this far while
    // hidden (design units).
    static constexpr float ShownOffset = 10;
    static constexpr float HiddenOffset = 300;
    // The visible width of the panel from the screen's right edge.
    static constexpr float PanelWidth = 358;
    static constexpr float MainButtonScale = 1.2f;
    static constexpr float SwitchScale = 1.4f;
    static constexpr float LabelFontSize = 15;

    explicit PausePanel(IPlayScreenControls& game);

    // The panel's colour in a chapter's look (the black look's dark blue 1.5 times brighter).
    static Pelmora2D::Graphics::Color PanelColor(int chapterIndex);

    // Once the level is known: the level's name and best score, and whether it may be skipped.
    void SetLevelIndex(int levelFileIndex);
    // Nothing when already shown.
    void Show();
    // Nothing when not shown; at the end of its slide the play screen is no longer paused.
    void Hide();
    bool Shown() const noexcept { return shown_; }
    // Each sound switch shows the opposite of the sound manager's switch.
    void RefreshSoundButtons();
    // The main buttons still in the list.
    void SetButtonsVisible(bool visible);

    Pelmora2D::Graphics::Color PanelTint() const noexcept { return colour_; }
    const std::shared_ptr<Pelmora2D::Visual::LayerColor>& DimmingLayer() const noexcept { return dimming_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Background() const noexcept { return background_; }
    const std::shared_ptr<Pelmora2D::Visual::ClickableLayer>& ButtonsLayer() const noexcept { return clickable_; }
    const std::shared_ptr<Button>& PlayButton() const noexcept { return play_; }
    const std::shared_ptr<Button>& MenuButton() const noexcept { return menu_; }
    const std::shared_ptr<Button>& SkipButton() const noexcept { return skip_; }
    const std::shared_ptr<ToggleButton>& SoundButton() const noexcept { return sound_; }
    const std::shared_ptr<ToggleButton>& MusicButton() const noexcept { return music_; }
    // Play, menu and, unless the level may not be skipped, skip.
    const std::vector<std::shared_ptr<Button>>& MainButtons() const noexcept { return buttons_; }
    bool HasSkipButton() const;
    const std::shared_ptr<VelvaneLabel>& LevelLabel() const noexcept { return levelLabel_; }
    const std::shared_ptr<VelvaneLabel>& BestScoreLabel() const noexcept { return bestScoreLabel_; }

protected:
    void Initialize() override;

private:
    void RemoveSkipButton();
    void ProcessNextButton();
    void ShowMusic();
    static void ShowButton(Button& button);
    void OnHide();
    // Moves the panel to (x, 0), stopping a slide still running.
    Pelmora2D::Effects::Tweening::TweenObject& Slide(float seconds, float x,
                                                     const Pelmora2D::Effects::Easing::EasingFunction& easing);
    void OnPlayClick();
    void OnMenuClick();
    void OnSkipClick();
    void OnSoundClick();
    void OnMusicClick();

    std::shared_ptr<Pelmora2D::Visual::LayerColor> dimming_;
    std::vector<std::shared_ptr<Button>> buttons_;
    std::shared_ptr<Pelmora2D::Visual::ClickableLayer> clickable_;
    IPlayScreenControls& game_;
    std::shared_ptr<VelvaneLabel> levelLabel_;
    std::shared_ptr<ToggleButton> music_;
    std::shared_ptr<VelvaneLabel> bestScoreLabel_;
    std::shared_ptr<ToggleButton> sound_;
    std::size_t nextButton_ = 0;
    bool shown_ = false;
    Pelmora2D::Vector2 rootSize_;
    Pelmora2D::Graphics::Color colour_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> background_;
    std::shared_ptr<Button> play_;
    std::shared_ptr<Button> menu_;
    std::shared_ptr<Button> skip_;
};

}  // namespace Velvane::Controls
