/*
 * Resolves attachment names to the sprites that draw them, making recoloured ones on demand. A
 * lookup tries the sprite dictionary, then the colour map, and leaves other names to SkeletonExt.
 * A new recoloured sprite goes into the dictionary, so later lookups end at the first step.
 */
#include "Classes/ColorSprite/ColorSkeleton.h"

#include "Classes/ColorSprite/ColorSpriteExt.h"
#include "engine/base/Dictionary.h"

ColorSkeleton* ColorSkeleton::createWithFile(const std::string& skeletonPath, const std::string& atlasPath,
                                             float scale) {
    auto* node = new ColorSkeleton();
    if (!node->initWithFile(skeletonPath, atlasPath, scale)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

ColorSkeleton::~ColorSkeleton() { colorMap_.clear(); }

SkeletonSpriteDelegate* ColorSkeleton::getSpriteByAttachmentName(const std::string& name) {
    if (auto* sprite = dynamic_cast<SkeletonSpriteDelegate*>(spriteDict_->objectForKey(name))) return sprite;
    auto entry = colorMap_.find(name);
    if (entry == colorMap_.end()) return SkeletonExt::getSpriteByAttachmentName(name);
    const std::string base = getSpriteFilePathPrefix() + name;
    ColorSpriteExt* sprite =
        ColorSpriteExt::createWithFileAndColor(base + ".png", base + "_mask.png", entry->second, GRAYSCALE_PLTE);
    if (!sprite) {
        // No entry is stored here on failure, so another lookup can try the files again.
        reportMissingPicture(name);
        return nullptr;
    }
    spriteDict_->setObject(sprite, name);
    return sprite;
}
