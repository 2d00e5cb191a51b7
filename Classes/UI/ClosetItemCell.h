#pragma once
#include <string>

#include "engine/base/Types.h"
#include "engine/ui/TableViewCell.h"

namespace qe {
class LabelTTF;
class Menu;
class Node;
class Sprite;
}  // namespace qe

// An item of the closet's list: its icon and the states the closet sets on it — locked with the
// level it needs, priced in gems or coins, buyable, selected. Its buy button posts
// "CLOSET_ITEM_BUY_PRESSED_NOTIFICATION" with the cell, and the closet does the rest.
class ClosetItemCell : public qe::TableViewCell {
public:
    static constexpr int kIconZ = 0;
    static constexpr int kPriceTagZ = 2;
    static constexpr int kLockZ = 3;
    static constexpr int kFrameZ = 4;
    static constexpr int kBuyButtonZ = 5;

    static ClosetItemCell* create();

    void setItemSprite(const std::string& itemID, const std::string& categoryName, bool showRarity);
    void setItemSprite(const std::string& itemID, const std::string& categoryName, const qe::Color3B& colour,
                       bool showRarity);
    void setDressOffSprite();
    void setPrice(bool isGem, int value);
    void setNoPrice();
    void setLockImage(int level);
    void setNoLockImage();
    void setBuyButton();
    void setNoBuyButton();
    void setClickImage();
    void setNoClickImage();
    void buyButtonPressed(qe::Ref* sender);

    qe::Node* getIcon() const { return icon_; }
    qe::Node* getPriceTag() const { return priceTag_; }
    qe::Sprite* getLockIcon() const { return lock_; }
    qe::LabelTTF* getLevelLabel() const { return levelLabel_; }
    qe::Sprite* getSelectionFrame() const { return frame_; }
    qe::Menu* getBuyMenu() const { return buyMenu_; }
    bool isBuyButtonShown() const;
    bool isLockShown() const;
    bool isClickImageShown() const;
    std::string getDescription() const override { return "ClosetItemCell"; }

private:
    ClosetItemCell() = default;
    bool initCell();
    void replaceIcon(qe::Node* icon);
    // The icon and its recoloured picture take the same tint, so a lock darkens both.
    void tintIcon(const qe::Color3B& colour);

    qe::Node* icon_ = nullptr;
    qe::Node* priceTag_ = nullptr;
    qe::Sprite* lock_ = nullptr;
    qe::LabelTTF* levelLabel_ = nullptr;
    qe::Sprite* frame_ = nullptr;
    qe::Menu* buyMenu_ = nullptr;
    bool locked_ = false;
};
