/*
 * Keeps up to three child images in slots and shows one at a time, chosen from the enabled and
 * selected flags. A change of image or state ends in updateImagesVisibility(), which works the
 * choice out afresh, so the setters may be called in any order.
 */
#include "engine/ui/MenuItemSprite.h"

namespace qe {

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage, Callback callback) {
    auto* item = new MenuItemSprite();
    if (!item->initWithNormalImage(normalImage, selectedImage, disabledImage, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithNormalImage(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                         Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

// Taking the slot by reference lets one routine serve all three images. A null image empties the
// slot, and the old child is removed in either case.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    if (image) {
        addChild(image);
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
    }
    if (slot) removeChild(slot, true);
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // This runs even when the same node is passed again and replaceImage() returns early, so it
    // also picks up a changed image size.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// The selected image needs an enabled item: one disabled while pressed, with no disabled image,
// goes back to the normal picture.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_;
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_;
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setVisible(image == shown);
}

std::string MenuItemSprite::getImageFile() const {
    if (normal_ && normal_->isVisible() && !normal_->getImageFile().empty()) return {};
    // Going through the virtual call lets a subclass name a file even when the normal child has
    // none.
    return normalImageFile();
}

}  // namespace qe
