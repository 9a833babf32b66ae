#pragma once

#include <functional>
#include <set>
#include <string_view>

namespace Velvane::Testing {

// The fifty-one clip types a level's "clipType" may name, written out so a misspelt or dropped row
// in the factory's table, or a sample level naming a type the game does not know, fails a test.
inline const std::set<std::string_view, std::less<>> kClipTypeNames = {
    "AmieHint",
    "FadeHint",
    "MoveHint",
    "RelsHint",
    "SnotPoint",
    "BridgeHint",
    "LightsHint",
    "PortalHint",
    "Portal2Hint",
    "FlyBodyClip",
    "HeroBodyClip",
    "LeafBodyClip",
    "RoseBodyClip",
    "SnotBodyClip",
    "SnotLinkHint",
    "MoveCharHint",
    "StoneBodyClip",
    "LianaBodyClip",
    "SlingshotHint",
    "StickyBodyClip",
    "SpringBodyClip",
    "SuckerBodyClip",
    "BaloonBodyClip",
    "EnergyBodyClip",
    "KaktusBodyClip",
    "BridgeHideHint",
    "MultitouchHint",
    "EndHeroBodyClip",
    "EndRoseBodyClip",
    "RotatorBodyClip",
    "AlphaForeground",
    "SnotReleaseHint",
    "DragableBodyClip",
    "BackSnotBodyClip",
    "EndLevelBodyClip",
    "KaktusForeground",
    "TeleportBodyClip",
    "DestroyOnHitClip",
    "SpringBridgeHint",
    "RoundDragBodyClip",
    "PlasticineBodyClip",
    "StrongSnotBodyClip",
    "TrampolineBodyClip",
    "RotatableSpringHint",
    "SpikesFlowerBodyClip",
    "EndLastLevelBodyClip",
    "SimpleSpikesBodyClip",
    "SpringSuckerBodyClip",
    "MovableSpringBodyClip",
    "JoinableSpringBodyClip",
    "RotatableSpringBodyClip",
};

}  // namespace Velvane::Testing
