#pragma once
#include "engine/ui/MenuItem.h"

namespace qe {

// A button of pictures: the normal image, the image shown while pressed (any node: another
// picture, the same picture tinted, a picture carrying a label) and the image shown while
// disabled. A missing selected or disabled image leaves the normal one showing. The item is as
// large as its normal image; the images sit at its lower-left corner.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage = nullptr,
                                  Callback callback = {});
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Callback callback) {
        return create(normalImage, selectedImage, nullptr, std::move(callback));
    }
    template <class T, class M, class = IfMethod<M>>
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, T* target, M method) {
        return create(normalImage, selectedImage, nullptr, bind(target, method));
    }
    bool initWithNormalImage(Node* normalImage, Node* selectedImage, Node* disabledImage, Callback callback);

    void setNormalImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    void setSelectedImage(Node* image);
    Node* getSelectedImage() const { return selected_; }
    void setDisabledImage(Node* image);
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // The host's tap-image finds a button by the picture it shows normally: the normal image
    // names it while it shows, the item while another state's image stands in for it (or the
    // normal picture is missing), so each button is found exactly once.
    std::string getImageFile() const override;
    std::string getDescription() const override { return "MenuItemSprite"; }

protected:
    MenuItemSprite() = default;
    // The file of the normal picture.
    virtual std::string normalImageFile() const { return normal_ ? normal_->getImageFile() : std::string(); }

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    // Children of the item; the item's child list owns them.
    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace qe
