/*
 * Maps names to frames in one shared instance and owns one reference per entry, taken on adding
 * and given back on replacing, removing or destruction, so a frame retained elsewhere outlives its
 * entry.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/scene/SpriteFrame.h"

namespace qe {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old entry is released, so adding the same frame again under its name
    // cannot destroy it in between.
    frame->retain();
    auto found = frames_.find(name);
    if (found != frames_.end()) {
        found->second->release();
        found->second = frame;
    } else {
        frames_.emplace(name, frame);
    }
}

void SpriteFrameCache::addSpriteFramesWithTexture(Texture2D* texture, const std::map<std::string, Rect>& rects) {
    for (const auto& entry : rects) addSpriteFrame(SpriteFrame::createWithTexture(texture, entry.second), entry.first);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found != frames_.end() ? found->second : nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = frames_.find(name);
    if (found == frames_.end()) return;
    found->second->release();
    frames_.erase(found);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the cache's own reference; a frame stored under two names has 2 and
        // stays.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : frames_) entry.second->release();
    frames_.clear();
}

}  // namespace qe
