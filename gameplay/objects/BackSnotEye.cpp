/*
 * Gives the background tentacle's eye its blink list and its own two sprites, and moves the eye
 * white each frame after the monster eye's update.
 */
#include "gameplay/objects/BackSnotEye.h"

#include <string>

#include "engine/visual/Sprite.h"

namespace Velvane::Gameplay {

using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

namespace {

const BackSnotEye::EyeAnimation kBackSnotAnimations[] = {
    {"McBackSnotEyeBlink", std::nullopt, false, false},
    {"McBackSnotEyeBlinkOneTime", std::nullopt, false, false},
};

}  // namespace

std::span<const BackSnotEye::EyeAnimation> BackSnotEye::BackSnotAnimations() {
    return kBackSnotAnimations;
}

void BackSnotEye::CreateDefaultView() {
    defaultEye_ = Node::Create<Sprite>(std::string("chapter1/McBackSnotEye"));
    defaultEyeBall_ = Node::Create<Sprite>(std::string("chapter1/McBackSnotEyeBall"));
}

void BackSnotEye::Update(float dt) {
    MonsterEye::Update(dt);
    // Runs after MonsterEye::Update, so it reads the eyeball position that update left; an eyeball
    // at (10, 5) puts the eye white at (4, 2).
    EyeClip()->SetPosition(EyeBallClip()->Position() * 0.4f);
}

}  // namespace Velvane::Gameplay
