#pragma once

namespace Pelmora2D::Content {

class IFileLoader;
class PelmoraContentManager;

// What the graphics loaders and string tables read through: the file loader and the texture
// content manager. In the game both are the application controller's, reached through the game
// object; tests and tools set their own on each loader instead.
struct ContentServices {
    IFileLoader* FileLoader = nullptr;
    PelmoraContentManager* ContentManager = nullptr;

    // The running game's services. An InvalidOperationException while there is no game object or
    // it has no application controller yet.
    static ContentServices FromGame();
};

}  // namespace Pelmora2D::Content
