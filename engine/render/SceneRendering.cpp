/*
 * Hooks two callbacks into the director, one that draws a scene between the view's beginFrame and
 * the renderer's endFrame, and one that empties unused cache entries.
 */
#include "engine/render/SceneRendering.h"

#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

namespace qe {

void installSceneRendering(Director* director) {
    director->setSceneDrawer([director](Scene* scene) {
        GLView* view = director->getOpenGLView();
        if (!view || !view->beginFrame(Color4F(0, 0, 0, 1))) return;
        Renderer& renderer = Renderer::getInstance();
        // Without a scene the frame is still begun and ended, just with nothing visited.
        if (scene) scene->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
    });
    // Frames hold their textures, so frames go first.
    director->addPurgeHandler([] {
        SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
        TextureCache::getInstance().removeUnusedTextures();
    });
}

}  // namespace qe
