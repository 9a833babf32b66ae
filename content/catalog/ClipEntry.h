#pragma once

#include <string>

#include "engine/visual/Node.h"

namespace Velvane::Content {

// How a symbol becomes a node.
enum class ClipKind {
    Sprite = 0,     // a still image from the atlas's sprite data
    MovieClip = 1,  // a frame sequence from the atlas's "Name/NNNN" frames
    Composite = 2,  // a generated timeline clip class
};

// A function without arguments that returns a new node.
using NodeFactory = Pelmora2D::Visual::NodePtr (*)();

// One symbol of one section of the clip catalog.
struct ClipEntry {
    // Set only for composites: makes the generated clip class of the symbol's name.
    NodeFactory CompositeFactory = nullptr;
    // "section/name" (or the art the symbol shares), as the graphics loader takes it.
    std::string ArtPath;
    ClipKind Kind = ClipKind::Sprite;

    // A new node by kind: a sprite or a movie clip from the loaded data of the art path (the
    // loader caches the data, so nodes of one name share it), or the composite's new clip. Loader
    // failures pass through; a kind outside the three is an InvalidOperationException.
    Pelmora2D::Visual::NodePtr Create() const;
};

}  // namespace Velvane::Content
