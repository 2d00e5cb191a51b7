#pragma once
#include <map>
#include <string>
#include <unordered_map>

#include "engine/base/Types.h"

namespace qe {

class SpriteFrame;
class Texture2D;

// Sprite frames shared by name ("item/top_1.png", "walk_03"). Holds one reference to each.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // One frame per named rectangle (points, origin top left) of the texture.
    void addSpriteFramesWithTexture(Texture2D* texture, const std::map<std::string, Rect>& rects);
    // Null, silently, when there is none: callers fall back to loading a file.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Frames that only this cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    std::unordered_map<std::string, SpriteFrame*> frames_;
};

}  // namespace qe
