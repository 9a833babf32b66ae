#include "gameplay/objects/KaktusBodyClip.h"

#include "content/catalog/ClipCatalog.h"
#include "engine/visual/Sprite.h"
#include "gameplay/foregrounds/KaktusForeground.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

KaktusBodyClip::KaktusBodyClip(VelvaneLevelBuilder& builder, BodyHandle body,
                               std::shared_ptr<Pelmora2D::Visual::Sprite> clip,
                               std::shared_ptr<Content::Hashtable> config)
    : VelvaneBodyClip(builder, std::move(body), std::move(clip), std::move(config)) {
    VelvaneGame& game = Game();
    // The same looks as the cactus in the foreground: chapter indices 6 and 4, and the black look.
    std::optional<std::string> suffix = KaktusForeground::VariantSuffix(game.ChapterIndex(), game.IsBlack());
    if (!Clip()) {
        return;
    }
    if (suffix) {
        // The body-clip factory refuses the item when this look is not a sprite.
        NodePtr variant = Content::ClipCatalog::Create(ItemValues::GetText(Config(), "viewType") + *suffix);
        SetClip(LevelBuilderBase::ReplaceClipWithNode(*Clip(), variant));
    }
    if (Pelmora2D::Visual::Node* parent = Clip()->Parent()) {
        parent->ChangeChildLayer(*Clip(), ViewLayer);
    }
}

}  // namespace Velvane::Gameplay
