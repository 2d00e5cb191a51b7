/*
 * Creates a root node as large as the window, scaled and rotated about its centre but positioned
 * by its lower-left corner.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace qe {

Scene* Scene::create() {
    auto* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

Scene::Scene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace qe
