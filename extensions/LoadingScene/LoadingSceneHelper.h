#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "extensions/LoadingScene/LoadingDelegate.h"

// The scene every loading-wrapped screen is built as (the screen's layer is its child). It can
// load a queue of textures one after another, each in its own pixel format, and reports how far
// it got; with an empty queue it is done at once.
class LoadingSceneHelper : public qe::Scene, public LoadingDelegate {
public:
    static LoadingSceneHelper* create();

    void addTextureToLoad(const std::string& path, qe::Texture2D::PixelFormat format);

    int getLoadingPercent() override;
    void startLoad() override;
    void endLoad() override;

    int getLoadedCount() const { return loadedCount_; }
    size_t getQueueLength() const { return textureQueue_.size(); }

private:
    LoadingSceneHelper() = default;
    void loadEntry(size_t index);
    void textureDidLoad(qe::Texture2D* texture);

    std::vector<std::pair<std::string, qe::Texture2D::PixelFormat>> textureQueue_;
    int loadedCount_ = 0;
    qe::Texture2D::PixelFormat savedPixelFormat_ = qe::Texture2D::PixelFormat::RGBA8888;
};
