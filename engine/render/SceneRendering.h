#pragma once

namespace qe {

class Director;

// Connects the renderer and the caches to the director: every frame clears the view and draws
// the running scene through the renderer, and purging cached data drops the textures and sprite
// frames nothing uses. The host calls this once after giving the director its GL view.
void installSceneRendering(Director* director);

}  // namespace qe
