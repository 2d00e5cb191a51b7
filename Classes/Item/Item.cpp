/*
 * Draws an icon's rarity stars as sprites of one shared texture, gathered under a single batch
 * node.
 */
#include "Classes/Item/Item.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

void Item::addRarityStars(qe::Node* base, int rarity) {
    if (!base || rarity < 1 || rarity > 3) return;
    qe::SpriteBatchNode* stars = qe::SpriteBatchNode::create("minigame/gacha/items_rarity.png");
    if (!stars) return;
    // Right to left from the icon's top-left corner: (28, 68), (18, 68), (8, 68) for three.
    for (int star = 0; star < rarity; ++star) {
        // A batch node only accepts children that use its own texture, so each star takes the
        // texture from the node.
        qe::Sprite* sprite = qe::Sprite::createWithTexture(stars->getTexture());
        sprite->setPosition(qe::Vec2(8.0f + 10.0f * float(rarity - 1 - star), 68));
        stars->addChild(sprite);
    }
    base->addChild(stars);
}
