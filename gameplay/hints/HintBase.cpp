/*
 * Base of the level hints. It builds the hint's text labels from the level config and registers
 * itself with the play screen's updatables. It also converts the clip position to physics metres
 * for the subclasses' world queries. The game reference is resolved once in the constructor, and
 * the labels exist before Initialize runs.
 */
#include "gameplay/hints/HintBase.h"

#include <string>
#include <typeinfo>

#include "content/level/Hashtable.h"
#include "controls/VelvaneLabel.h"
#include "controls/VelvaneLabelUtil.h"
#include "engine/util/ColorExtensions.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/Node.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

namespace {

VelvaneGame& GameOf(LevelBuilderBase& builder) {
    // Throws InvalidCastException naming the actual type when the builder's game is not a
    // VelvaneGame, so game_ is never bound to another type.
    auto* game = dynamic_cast<VelvaneGame*>(&builder.Game());
    if (game == nullptr) {
        throw Pelmora2D::InvalidCastException("Unable to cast object of type '" +
                                              std::string(typeid(builder.Game()).name()) +
                                              "' to type 'VelvaneGame'.");
    }
    return *game;
}

}  // namespace

HintBase::HintBase(LevelBuilderBase& builder, BodyHandle /*body*/, NodePtr clip,
                   std::shared_ptr<Content::Hashtable> config)
    : BodyClip(builder, BodyHandle(), std::move(clip), std::move(config)), game_(GameOf(builder)) {
    // The unnumbered "textData" comes first, then textData0, textData1 and so on up to the first
    // missing index; keys textData0 and textData2 give only textData0.
    auto first = Config().GetObject("textData", true).AsHashtable();
    if (first) {
        AddText(*first);
    }
    for (int i = 0;; ++i) {
        const Content::Value* value = Config().Find("textData" + std::to_string(i));
        if (value == nullptr) {
            break;
        }
        // A present key whose value is not a table is skipped but does not end the loop.
        if (auto text = value->AsHashtable()) {
            AddText(*text);
        }
    }
}

void HintBase::Initialize() {
    BodyClip::Initialize();
    // shared_from_this requires the hint to be owned by a shared_ptr by the time Initialize runs.
    game_.Updatables().push_back(shared_from_this());
}

void HintBase::AddText(const Content::Hashtable& text) {
    const Pelmora2D::Vector2 size = ItemValues::GetVector(text, "textSize");
    Pelmora2D::Vector2 position = ItemValues::GetVector(text, "textPosition");
    const int font = text.GetInt("fontSize");
    const std::string align = text.GetObject("textAlign", true).ToString();
    float anchorX = 0.5f;
    // Alignment moves the position to a box edge: with textPosition x 100 and textSize x 60,
    // "right" gives x 130 with anchor 1, and "left" gives x 70 with anchor 0.
    if (align == "right") {
        position.X += size.X / 2;
        anchorX = 1;
    } else if (align == "left") {
        position.X -= size.X / 2;
        anchorX = 0;
    }
    std::shared_ptr<Controls::VelvaneLabel> label = Controls::VelvaneLabelUtil::CreateMultilineLabel(
        static_cast<float>(font / 2), ItemValues::GetText(text, "text"));
    label->SetAnchor({anchorX, 0.5f});
    // No per-line anchor: multi-line text keeps the anchor chosen above.
    label->SetLineAnchor(std::nullopt);
    // A "color" holding a null member keeps the default colour, as any optional number does.
    if (ItemValues::Has(text, "color")) {
        label->SetColor(Pelmora2D::Util::Extensions::ColorExtensions::ToRGBColor(text.GetUInt("color")));
    }
    label->SetPosition(position);
    // Without a clip the label is still kept in labels_ but is shown nowhere.
    if (Clip()) {
        Clip()->AddChild(label, 0);
    }
    labels_.push_back(std::move(label));
}

Pelmora2D::Vector2 HintBase::PositionMetres() const {
    if (!Clip()) {
        return {};
    }
    // The clip position times the level scale; a missing clip gives the origin.
    return Clip()->Position() * Builder().Config().Scale;
}

}  // namespace Velvane::Gameplay
