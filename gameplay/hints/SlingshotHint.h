#pragma once

#include "gameplay/hints/FadeHint.h"

namespace Velvane::Gameplay {

class TrampolineBodyClip;

// Explains pulling the trampoline's band: it shows the first time the hero touches the band while
// nobody pulls it, and is sent away when the band is then pulled. It looks for the trampoline
// within 10 m when made and at every update until it finds one.
class SlingshotHint : public FadeHint {
public:
    static constexpr float SearchRadius = 10.0f;  // metres
    static constexpr float PulledFadeSeconds = 1.0f;

    SlingshotHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                  std::shared_ptr<Content::Hashtable> config);

    void Restart() override;
    bool HasToHide() const override { return false; }
    void Update(float dt) override;

    // Binds to the trampoline when there is one. Not named Initialize: that is the body clip's
    // second construction step, which this would hide.
    void InitializeTrampoline();
    void OnHeroTouch();
    void OnStartDrag();

    TrampolineBodyClip* Subject() const noexcept { return subject_; }
    bool Shown() const noexcept { return shown_; }

private:
    TrampolineBodyClip* subject_ = nullptr;
    bool shown_ = false;
};

}  // namespace Velvane::Gameplay
