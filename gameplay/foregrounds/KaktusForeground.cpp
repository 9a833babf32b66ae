/*
 * Swaps a foreground sprite for a catalog variant chosen by the play screen's chapter and look,
 * then moves the variant onto layer -2 of the level layer.
 */
#include "gameplay/foregrounds/KaktusForeground.h"

#include "content/catalog/ClipCatalog.h"
#include "content/level/Hashtable.h"
#include "engine/visual/Sprite.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

KaktusForeground::KaktusForeground(VelvaneLevelBuilder& builder, std::shared_ptr<Pelmora2D::Visual::Sprite> clip,
                                   std::shared_ptr<Content::Hashtable> config)
    : ForegroundBase(builder, clip, std::move(config)) {
    VelvaneGame& game = builder.Game();
    std::optional<std::string> suffix = VariantSuffix(game.ChapterIndex(), game.IsBlack());
    // In a default look, or without a clip, the original view stays as it is on its original
    // layer.
    if (!suffix || !clip) {
        return;
    }
    // The variant's catalog name is the item's "viewType" text with the suffix appended.
    NodePtr variant = Content::ClipCatalog::Create(ItemValues::GetText(Config(), "viewType") + *suffix);
    LevelBuilderBase::ReplaceClipWithNode(*clip, variant);
    SetClip(variant);
    // A variant already under the level layer only changes layer; one under any other parent is
    // detached and added to the level layer.
    if (variant->Parent() == game.LevelLayer().get()) {
        game.LevelLayer()->ChangeChildLayer(*variant, VariantLayer);
    } else {
        variant->RemoveFromParent();
        game.LevelLayer()->AddChild(variant, VariantLayer);
    }
}

std::optional<std::string> KaktusForeground::VariantSuffix(int chapterIndex, bool black) {
    // The chapter checks come before the look check, so in these two chapters the black look still
    // gets the chapter suffix.
    if (chapterIndex == Content::Effects::IPlayScreen::LastChapterIndex) {
        return "_6";
    }
    if (chapterIndex == Content::Effects::IPlayScreen::FourthLookChapterIndex) {
        return "_5";
    }
    if (black) {
        return "Black";
    }
    return std::nullopt;
}

}  // namespace Velvane::Gameplay
