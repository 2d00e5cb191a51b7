/*
 * Looks a name up as a sprite frame first and as an image file second, then reports the failure
 * and returns an empty sprite. setImage does not ask the frame cache: it takes its picture from
 * the texture cache.
 */
#include "Classes/SpriteHelper.h"

#include "engine/base/MessageBox.h"
#include "engine/base/String.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

qe::Sprite* SpriteHelper::create(const std::string& name) {
    if (qe::SpriteFrame* frame = qe::SpriteFrameCache::getInstance().spriteFrameByName(name))
        if (qe::Sprite* sprite = qe::Sprite::createWithSpriteFrame(frame)) return sprite;
    if (qe::Sprite* sprite = qe::Sprite::create(name)) return sprite;
    qe::MessageBox::show(qe::stringWithFormat("Failed to load %s", name.c_str()), "SpriteHelper::create");
    return qe::Sprite::create();
}

bool SpriteHelper::setImage(qe::Sprite* sprite, const std::string& name) {
    if (!sprite) return false;
    qe::Texture2D* texture = qe::TextureCache::getInstance().addImage(name);
    if (!texture) {
        qe::MessageBox::show(qe::stringWithFormat("Failed to load %s", name.c_str()), "SpriteHelper::setImage");
        return false;
    }
    sprite->setTexture(texture);
    // The rect is set to the full size of the new texture; otherwise the sprite could keep showing
    // the region of its previous picture.
    sprite->setTextureRect(qe::Rect(qe::Vec2(0, 0), texture->getContentSize()));
    return true;
}
