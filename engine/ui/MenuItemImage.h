#pragma once
#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace qe {

// A picture button made from image files (through the texture cache). An empty file name leaves
// that state without its own picture. A normal picture that cannot be loaded is reported and
// replaced by an empty sprite, so the screen still builds; the button then has no size.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = "", Callback callback = {});
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, Callback callback) {
        return create(normalFile, selectedFile, "", std::move(callback));
    }
    template <class T, class M, class = IfMethod<M>>
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, T* target, M method) {
        return create(normalFile, selectedFile, "", bind(target, method));
    }
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile, const std::string& disabledFile,
                       Callback callback);

    std::string getDescription() const override { return "MenuItemImage"; }

protected:
    MenuItemImage() = default;
    // The file named for the normal picture, even when it could not be loaded.
    std::string normalImageFile() const override { return normalFile_; }

private:
    std::string normalFile_;
};

}  // namespace qe
