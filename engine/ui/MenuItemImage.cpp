/*
 * Builds a menu item from up to three picture files, loading each into a sprite and handing the
 * sprites to initWithNormalImage.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace qe {

namespace {

Sprite* loadPicture(const std::string& file) {
    // An empty name means no picture is wanted, so it gives null without an error in the log.
    if (file.empty()) return nullptr;
    Sprite* sprite = Sprite::create(file);
    if (!sprite) logError("MenuItemImage: cannot load \"%s\"", file.c_str());
    return sprite;
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    auto* item = new MenuItemImage();
    if (!item->initWithFiles(normalFile, selectedFile, disabledFile, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Callback callback) {
    normalFile_ = normalFile;
    Node* normal = loadPicture(normalFile);
    // A normal picture that is absent or unreadable is replaced by a sprite without a file; the
    // selected and disabled ones are passed on as null instead.
    if (!normal) normal = Sprite::create();
    return initWithNormalImage(normal, loadPicture(selectedFile), loadPicture(disabledFile), std::move(callback));
}

}  // namespace qe
