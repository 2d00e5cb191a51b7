/*
 * Loads queued textures strictly one at a time: startLoad requests the first, and each completion
 * callback counts it and requests the next. The default pixel format is shared state, changed for
 * each entry and put back by endLoad, which also empties the queue.
 */
#include "extensions/LoadingScene/LoadingSceneHelper.h"

#include "engine/render/TextureCache.h"
#include "extensions/LoadingScene/LoadingSceneChildDelegate.h"

LoadingSceneHelper* LoadingSceneHelper::create() {
    auto* helper = new LoadingSceneHelper();
    if (!helper->init()) {
        helper->release();
        return nullptr;
    }
    helper->autorelease();
    return helper;
}

void LoadingSceneHelper::addTextureToLoad(const std::string& path, qe::Texture2D::PixelFormat format) {
    textureQueue_.emplace_back(path, format);
}

int LoadingSceneHelper::getLoadingPercent() {
    // An exact 100 comes only from here; below, the fraction is cut off, so 2 of 3 textures gives
    // 66.
    if (textureQueue_.empty() || loadedCount_ == static_cast<int>(textureQueue_.size())) return 100;
    return static_cast<int>(static_cast<double>(loadedCount_) / static_cast<double>(textureQueue_.size()) * 100.0);
}

void LoadingSceneHelper::startLoad() {
    for (qe::Ref* child : *getChildren())
        if (auto* listener = dynamic_cast<LoadingSceneChildDelegate*>(child)) listener->loadingDidStart(this);
    // Must be read before loadEntry overwrites the default, or endLoad would restore a queue
    // entry's format.
    savedPixelFormat_ = qe::Texture2D::getDefaultPixelFormat();
    if (!textureQueue_.empty()) loadEntry(0);
}

void LoadingSceneHelper::loadEntry(size_t index) {
    qe::Texture2D::setDefaultPixelFormat(textureQueue_[index].second);
    retain();  // the answer comes on a later frame; stay alive for it
    qe::TextureCache::getInstance().addImageAsync(textureQueue_[index].first, [this](qe::Texture2D* texture) {
        textureDidLoad(texture);
        release();
    });
}

void LoadingSceneHelper::textureDidLoad(qe::Texture2D*) {
    if (textureQueue_.empty()) return;  // loading already ended
    // The new count is also the index of the next entry: after the first texture it is 1.
    ++loadedCount_;
    if (loadedCount_ < static_cast<int>(textureQueue_.size())) loadEntry(static_cast<size_t>(loadedCount_));
}

void LoadingSceneHelper::endLoad() {
    qe::Texture2D::setDefaultPixelFormat(savedPixelFormat_);
    for (qe::Ref* child : *getChildren())
        if (auto* listener = dynamic_cast<LoadingSceneChildDelegate*>(child)) listener->loadingDidEnd(this);
    textureQueue_.clear();
}
