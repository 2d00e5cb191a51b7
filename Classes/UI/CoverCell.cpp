/*
 * Fills a strip cell with a cover's thumbnail and, when the cell is used again, swaps the image of
 * the tagged sprite instead of adding another.
 */
#include "Classes/UI/CoverCell.h"

#include "Classes/SpriteHelper.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"

CoverCell* CoverCell::create() {
    auto* cell = new CoverCell();
    cell->autorelease();
    return cell;
}

// Numbers are padded to two digits: cover 7 gives "cover/photo_07.png".
std::string CoverCell::thumbnailFile(int coverID) { return qe::stringWithFormat("cover/photo_%02d.png", coverID); }

void CoverCell::initWithCoverID(int coverID) {
    coverID_ = coverID;
    const std::string file = thumbnailFile(coverID);
    if (auto* thumbnail = dynamic_cast<qe::Sprite*>(getChildByTag(kThumbnailTag))) {
        SpriteHelper::setImage(thumbnail, file);
        return;
    }
    // Reached only while no sprite carries the tag.
    qe::Sprite* thumbnail = SpriteHelper::create(file);
    thumbnail->setAnchorPoint(qe::Vec2(0, 0));
    thumbnail->setPosition(qe::Vec2(0, 0));
    addChild(thumbnail, 0, kThumbnailTag);
}
