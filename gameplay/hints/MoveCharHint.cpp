/*
 * Hides a hint once the hero's view has moved far enough sideways from the first place seen,
 * compared each update after FadeHint's own update.
 */
#include "gameplay/hints/MoveCharHint.h"

#include <cmath>

#include "engine/visual/Node.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

void MoveCharHint::Update(float dt) {
    FadeHint::Update(dt);
    HeroBodyClip* hero = Game().Hero();
    if (hero == nullptr || !hero->Clip()) {
        return;
    }
    const Pelmora2D::Vector2 position = hero->Clip()->Position();
    // The first update that finds a hero only records its place; comparing starts on the next
    // update.
    if (!recorded_) {
        recordedPosition_ = position;
        recorded_ = true;
        return;
    }
    // Only X counts. For example, recorded 100 and now 165 gives 65 > 60, so the hint hides.
    if (!Hidden() && std::abs(position.X - recordedPosition_.X) > MoveDistance) {
        Hide();
    }
}

}  // namespace Velvane::Gameplay
