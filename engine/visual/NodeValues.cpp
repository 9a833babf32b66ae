/*
 * Each accessor is defined as a function-local static pair of lambdas that is built on its first
 * call and then returned by reference to every later caller. Each getter reads a node property and
 * each setter writes it through the node's own setters. The plain node actions below are what
 * VisibleLater schedules through CallLater, and they can also be called directly.
 */
#include "engine/visual/NodeValues.h"

#include "engine/visual/ISizeNode.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {

// Name becomes the member function and V the value type. getter and setter are expressions over n
// (the node) and, for the setter, v (the new value).
#define NODE_ACCESSOR(Name, V, getter, setter)                                      \
    const NodeValues::Accessor<V>& NodeValues::Name() {                             \
        static const NodeValues::Accessor<V> accessor(                              \
            [](Node& n) -> V { return getter; }, [](Node& n, V v) { setter; });     \
        return accessor;                                                            \
    }

// The getter reads only X while the setter writes both axes, so a node scaled (2, 3) reads 2, and
// setting 4 gives (4, 4).
NODE_ACCESSOR(Scale, float, n.ScaleVec().X, n.SetScaleVec({v, v}))
NODE_ACCESSOR(ScaleX, float, n.ScaleVec().X, n.SetScaleX(v))
NODE_ACCESSOR(ScaleY, float, n.ScaleVec().Y, n.SetScaleY(v))
NODE_ACCESSOR(ScaleVec, Vector2, n.ScaleVec(), n.SetScaleVec(v))
NODE_ACCESSOR(ScaledSize, Vector2, ISizeNodeExtensions::ScaledSize(n),
              n.SetScaleVec(v / ISizeNodeExtensions::SizeOf(n).Size()))
NODE_ACCESSOR(Rotation, float, n.Rotation(), n.SetRotation(v))
NODE_ACCESSOR(Opacity, float, n.OpacityFloat(), n.SetOpacityFloat(v))
NODE_ACCESSOR(Color, Graphics::Color, n.Color(), n.SetColor(v))
NODE_ACCESSOR(ColorAmount, float, n.ColorAmount(), n.SetColorAmount(v))
NODE_ACCESSOR(Position, Vector2, n.Position(), n.SetPosition(v))
NODE_ACCESSOR(X, float, n.Position().X, n.SetX(v))
NODE_ACCESSOR(Y, float, n.Position().Y, n.SetY(v))
NODE_ACCESSOR(Visible, bool, n.Visible(), n.SetVisible(v))
NODE_ACCESSOR(VisibleLater, bool, n.Visible(), n.CallLater(v ? ActionOf<Node&>(&NodeValues::Show) : ActionOf<Node&>(&NodeValues::Hide)))
NODE_ACCESSOR(VisibleAndUpdating, bool, n.Visible(), n.SetVisibleAndUpdating(v))
NODE_ACCESSOR(UpdateChildren, bool, n.UpdateChildren(), n.SetUpdateChildren(v))

#undef NODE_ACCESSOR

void NodeValues::DisposeNode(Node& node) { node.Dispose(); }
void NodeValues::RemoveNode(Node& node) { node.RemoveFromParent(); }

// The transform is flagged only when visibility actually flips, so repeated calls on a hidden node
// force no refresh.
void NodeValues::Hide(Node& node) {
    if (node.Visible()) {
        node.SetVisible(false);
        node.SetTransformChanged(true);
    }
}

// The mirror of Hide: an already visible node is left untouched, with no transform flag raised.
void NodeValues::Show(Node& node) {
    if (!node.Visible()) {
        node.SetVisible(true);
        node.SetTransformChanged(true);
    }
}

// Unlike Hide, this sets all three flags unconditionally and does not flag the transform.
void NodeValues::HideAndStop(Node& node) {
    node.SetVisible(false);
    node.SetUpdating(false);
    node.SetUpdateChildren(false);
}

}  // namespace Pelmora2D::Visual
