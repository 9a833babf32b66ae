/*
 * Helpers for planet scenes: a particle system built from an art name, and an endless fade between
 * two opacities.
 */
#include "screens/menu/planets/PlanetParts.h"

#include "content/catalog/ClipCatalog.h"
#include "content/effects/particles/ParticleSystem.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tween.h"

namespace Velvane::Screens {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;

std::shared_ptr<Content::Effects::ParticleSystem> MakePlanetParticles(const std::string& art) {
    using Pelmora2D::Pelmora2DGame;
    using Pelmora2D::Visual::Node;
    // The art is split at its first slash into catalog and name, e.g. "common/McEnergyBall" into
    // "common" and "McEnergyBall"; the full string is still what gets loaded.
    const std::size_t slash = art.find('/');
    std::optional<Content::ClipEntry> entry =
        Content::ClipCatalog::FindIn(art.substr(0, slash), art.substr(slash + 1));
    // A catalog entry of kind MovieClip loads movie clip data; a missing entry or any other kind
    // falls back to sprite data.
    if (entry && entry->Kind == Content::ClipKind::MovieClip) {
        return Node::Create<Content::Effects::ParticleSystem>(Pelmora2DGame::LoadMovieClipData(art));
    }
    return Node::Create<Content::Effects::ParticleSystem>(Pelmora2DGame::LoadSpriteData(art));
}

void PulseForever(Pelmora2D::Visual::Node& node, float first, float firstSeconds, float second,
                  float secondSeconds) {
    // Each fade's completion starts the next, so the chain never ends; the lambdas hold the node
    // by reference, so it must outlive the tweens.
    Tweens::FadeTo(node, firstSeconds, first).OnComplete([&node, first, firstSeconds, second, secondSeconds] {
        Tweens::FadeTo(node, secondSeconds, second)
            .OnComplete([&node, first, firstSeconds, second, secondSeconds] {
                PulseForever(node, first, firstSeconds, second, secondSeconds);
            });
    });
}

}  // namespace Velvane::Screens
