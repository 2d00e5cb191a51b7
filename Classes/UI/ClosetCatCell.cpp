/*
 * Shows one of two icons for a category and switches between them on a notification. create
 * registers the cell as an observer and the destructor removes it; in between, catCellSelected
 * compares the announced id with the cell's own.
 */
#include "Classes/UI/ClosetCatCell.h"

#include "Classes/UI/BoxedInteger.h"
#include "Classes/UI/ClosetNotifications.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace {
std::string iconPath(const std::string& categoryName, int state) {
    char path[256];
    // The state is padded to two digits: category "hat" with state 1 gives
    // "closet/icon_hat_01.png". A path beyond 255 characters is cut off.
    std::snprintf(path, sizeof path, "closet/icon_%s_%02d.png", categoryName.c_str(), state);
    return path;
}
}  // namespace

ClosetCatCell* ClosetCatCell::create() {
    auto* cell = new ClosetCatCell();
    cell->autorelease();
    qe::NotificationCenter::getInstance()->addObserver(cell, &ClosetCatCell::catCellSelected,
                                                       CLOSET_CATEGORY_SELECTED_NOTIFICATION);
    return cell;
}

ClosetCatCell::~ClosetCatCell() {
    // Undoes the registration made in create, so that no later announcement reaches a destroyed
    // cell.
    qe::NotificationCenter::getInstance()->removeObserver(this, CLOSET_CATEGORY_SELECTED_NOTIFICATION);
    qe::releaseAndNull(normalTexture_);
    qe::releaseAndNull(highlightedTexture_);
}

bool ClosetCatCell::initWithCategoryName(const std::string& categoryName, int categoryID) {
    qe::TextureCache& cache = qe::TextureCache::getInstance();
    qe::assignRetained(normalTexture_, cache.addImage(iconPath(categoryName, 0)));
    qe::assignRetained(highlightedTexture_, cache.addImage(iconPath(categoryName, 1)));
    categoryID_ = categoryID;
    // A reused cell drops its former icon before the new one is added.
    if (icon_) removeChild(icon_);
    icon_ = normalTexture_ ? qe::Sprite::createWithTexture(normalTexture_) : qe::Sprite::create();
    icon_->setAnchorPoint(qe::Vec2(0, 0));
    addChild(icon_, 0, kInvalidTag);
    // A fill starts on the normal icon, so the cell of an already chosen category needs
    // setCellHighlight afterwards.
    highlighted_ = false;
    return normalTexture_ != nullptr;
}

void ClosetCatCell::showTexture(qe::Texture2D* texture) {
    // With no icon or texture the picture stays as it is, although the highlight flag has already
    // changed.
    if (!icon_ || !texture) return;
    icon_->setTexture(texture);
    icon_->setTextureRect(qe::Rect(qe::Vec2(), texture->getContentSize()));
}

void ClosetCatCell::setCellHighlight() {
    highlighted_ = true;
    showTexture(highlightedTexture_);
}

void ClosetCatCell::setCellUnHighlight() {
    highlighted_ = false;
    showTexture(normalTexture_);
}

void ClosetCatCell::catCellSelected(qe::Ref* object) {
    int chosen = 0;
    if (!boxedIntegerValue(object, chosen)) return;
    if (chosen == categoryID_)
        setCellHighlight();
    else
        setCellUnHighlight();
}
