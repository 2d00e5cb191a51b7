#pragma once
#include <string>

#include "engine/ui/TableViewCell.h"

namespace qe {
class Sprite;
class Texture2D;
}  // namespace qe

// A category icon of the closet. It highlights itself when the closet announces that its
// category was chosen, so every visible category cell follows a choice without the closet
// walking its table.
class ClosetCatCell : public qe::TableViewCell {
public:
    static ClosetCatCell* create();
    ~ClosetCatCell() override;

    // Loads the category's normal and highlighted icons and shows the normal one.
    bool initWithCategoryName(const std::string& categoryName, int categoryID);
    void setCellHighlight();
    void setCellUnHighlight();
    // Observer of the category choice: the object is the boxed id of the chosen category.
    void catCellSelected(qe::Ref* object);

    int getCategoryID() const { return categoryID_; }
    bool isHighlighted() const { return highlighted_; }
    qe::Sprite* getIconSprite() const { return icon_; }
    std::string getDescription() const override { return "ClosetCatCell"; }

private:
    ClosetCatCell() = default;
    void showTexture(qe::Texture2D* texture);

    int categoryID_ = 0;
    bool highlighted_ = false;
    qe::Texture2D* normalTexture_ = nullptr;
    qe::Texture2D* highlightedTexture_ = nullptr;
    qe::Sprite* icon_ = nullptr;
};
