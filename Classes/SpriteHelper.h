#pragma once
#include <string>

namespace qe {
class Sprite;
}

// How every screen makes its pictures: from the sprite-frame cache when it holds a frame of that
// name, else from the file; when both fail the player is told ("Failed to load ...") and an empty
// sprite stands in, so a missing picture never stops the game.
class SpriteHelper {
public:
    static qe::Sprite* create(const std::string& name);
    // Shows the whole picture of that file on an existing sprite. A picture that cannot be
    // loaded is reported the same way and leaves the sprite as it was.
    static bool setImage(qe::Sprite* sprite, const std::string& name);
};
