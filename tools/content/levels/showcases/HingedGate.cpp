#include <utility>

#include "tools/content/levels/Showcases.h"
#include "tools/content/levels/showcases/ShowcaseItems.h"

// A gate on a hinge over the plain level's slope: a plank hangs from a beam by a revolute joint
// that lets it swing only toward the exit. A ball rolling down ahead of the hero pushes it open,
// and the hero passes under. A revolute joint takes its item's position as the anchor on both
// bodies, so both lie at the origin with their outlines in level coordinates; a stone marks the
// hinge. The beam is a plain "polygon" item and the ball a plain "circle" item.
namespace Velvane::SampleContent {

using Pelmora2D::Vector2;

void BuildHingedGate(LevelSketch& level) {
    const Vector2 foot = level.GroundAt(0.45f);
    const Vector2 hinge = foot + Vector2(0, 3.4f);
    const float bottom = foot.Y + 0.9f;
    auto box = [](Vector2 low, Vector2 high) {
        return ShapeDescription{"polygon", 0, {}, {{low.X, low.Y}, {high.X, low.Y}, high, {low.X, high.Y}}};
    };

    auto item = [](const char* type, const char* id, Vector2 position, Settings config) {
        ItemDescription made;
        made.Type = type;
        made.Id = id;
        made.Position = position;
        made.Config = std::move(config);
        return made;
    };

    // A "polygon" item's vertices are its own; its position is the origin here.
    ItemDescription beam = item("polygon", "beam", {0, 0}, {{"createClip", "true"}});
    beam.Vertices = box(hinge - Vector2(1.0f, 0.2f), hinge + Vector2(0.6f, 0.3f)).Vertices;
    level.Items.push_back(std::move(beam));

    // A "circle" item's circle lies at its position in the body's own coordinates, so the body
    // stands at half the ball's place.
    const Vector2 ball = level.GroundAt(0.25f) + Vector2(0, 0.45f);
    ItemDescription round = item("circle", "ball", ball * 0.5f, {{"createClip", "true"}, {"density", "0.5"}});
    round.Radius = 0.4f;
    round.Dynamic = true;
    level.Items.push_back(std::move(round));

    // Light and slippery, so that it slides over what pushes it.
    ItemDescription gate =
        item("body", "gate", {0, 0}, {{"createClip", "true"}, {"density", "0.1"}, {"friction", "0"}});
    gate.Shapes = {box({hinge.X - 0.15f, bottom}, hinge + Vector2(0.15f, 0.15f))};
    gate.Dynamic = true;
    level.Items.push_back(std::move(gate));

    // The joint after its two bodies, which it looks for under its point; the plank turns
    // counter-clockwise (toward the exit) up to 100 degrees and never back past hanging straight.
    level.Items.push_back(
        item("editorRevoluteJoint", "hinge", hinge, {{"lowerAngle", "0"}, {"upperAngle", "100"}}));

    ItemDescription pin = ForegroundItem("", "McStoneView0", hinge);
    pin.Scale = {0.5f, 0.5f};
    level.Items.push_back(std::move(pin));
}

}  // namespace Velvane::SampleContent
