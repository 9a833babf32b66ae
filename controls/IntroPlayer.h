#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/util/Vector.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Effects::Tweening {
class Sequence;
}

namespace Velvane::Controls {

class IPlayScreenControls;

// The opening credits played over the first level while it is already played: three title and
// name pairs one after the other ("DIRECTED_BY", "GRAPHICS_BY", "MUSIC_BY"), then the
// "INSPIRED_BY" line (with its text art for languages that show art in place of labels), then the
// game's logo, each fading in, held and fading out on the intro's own timers. Made for a play
// screen and added to its level layer by the first level's opening scene; the shown items stay,
// hidden, until the level goes.
//
// It starts when made (the first pair 2 s later) and ends about 27 s after: Ended() turns true once
// the logo has faded out. Nothing is raised; it stays in the scene with its level.
class IntroPlayer : public Pelmora2D::Visual::Node {
public:
    // Seconds.
    static constexpr float FirstDelay = 2;
    static constexpr float PairDelay = 3.75f;
    static constexpr float LogoDelay = 6;
    static constexpr float FadeSeconds = 0.8f;
    static constexpr float ItemHoldSeconds = 1.5f;
    static constexpr float LogoHoldSeconds = 6;
    static constexpr float FontSize = 15;

    explicit IntroPlayer(IPlayScreenControls& game);

    // The point the texts are centred on, in the level's pixels: the middle of the level across,
    // 70 % of its height up.
    Pelmora2D::Vector2 TextCentre() const noexcept { return textCentre_; }
    // The titles (message keys) still to show, and the names that go with them; the last entry
    // is shown next.
    const std::vector<std::string_view>& Titles() const noexcept { return titles_; }
    const std::vector<std::string_view>& Names() const noexcept { return names_; }
    // The logo, the last item, has been shown and has faded out.
    bool Ended() const noexcept { return logo_ != nullptr && !logo_->Visible(); }

    // Shows the next pair, or the closing lines when the pairs are used up.
    void PlayItem();
    void PlayInspired();
    void PlayLogo();
    // One title, right-aligned left of the centre, and its name, left-aligned right of it.
    void ShowMessageRightMessageIndex(std::string_view title, std::string_view name);
    // Fades item in from 0 over FadeSeconds, holds it, fades it out and hides it. Returns the
    // sequence (the item's own tweener holds it; do not keep it past its end).
    static Pelmora2D::Effects::Tweening::Sequence& FadeItemShowTime(Pelmora2D::Visual::Node& item,
                                                                    float holdSeconds);

protected:
    void Initialize() override;

private:
    IPlayScreenControls& game_;
    Pelmora2D::Vector2 textCentre_;
    std::vector<std::string_view> titles_;
    std::vector<std::string_view> names_;
    std::shared_ptr<Pelmora2D::Visual::Node> logo_;
};

}  // namespace Velvane::Controls
