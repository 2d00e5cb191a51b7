#pragma once
#include "Classes/Popup/BasePopup.h"

namespace qe {
class LabelTTF;
class MenuItemSprite;
class Sprite;
}  // namespace qe
class BoyfriendObject;

// The presents of the boyfriend at home: three slots, the marker on the one he is bringing, its
// countdown, and the button that collects it when it is ready or gets it at once for gems (after
// asking). Received presents show on their slots. Without a boyfriend at home it only says how
// to get one.
class BfGiftPopup : public BasePopup {
public:
    static constexpr int kSlotCount = 3;
    // The question before paying gems for a present that is not ready yet.
    static constexpr int kSkipConfirmTag = 31;

    static BfGiftPopup* create() { return createInstance<BfGiftPopup>(); }
    ~BfGiftPopup() override;
    bool init() override;
    void loadPopup() override;

    void refreshUI();
    void update(float dt) override;
    void buttonPressed(qe::Ref* sender);
    void popupDidDisappear(qe::Ref* object);

    BoyfriendObject* getBfObject() const { return bfObject_; }
    qe::MenuItemSprite* getReceiveButton() const { return receiveButton_; }
    qe::MenuItemSprite* getCloseButton() const { return closeButton_; }
    qe::Sprite* getGiftMarker() const { return giftMarker_; }
    qe::LabelTTF* getTimeLabel() const { return timeLabel_; }
    qe::LabelTTF* getPriceLabel() const { return priceLabel_; }
    qe::LabelTTF* getFinishNowLabel() const { return finishNowLabel_; }
    qe::LabelTTF* getCollectLabel(int index) const {
        return index == 0 || index == 1 ? collectLabels_[index] : nullptr;
    }
    qe::Sprite* getGemIcon() const { return gemIcon_; }
    // The icon of a received present on slot `index`, or null.
    qe::Node* getReceivedIcon(int index) const;
    std::string getDescription() const override { return "BfGiftPopup"; }

private:
    friend class BasePopup;
    BfGiftPopup() = default;
    static qe::Vec2 slotPosition(int index);
    void showCollectText(bool ready);
    // Gives the running present: the item or the coins, the step to the next present and the
    // gems paid, all in one save, then shows the reward.
    void collectPresent(int gems);

    BoyfriendObject* bfObject_ = nullptr;
    qe::Sprite* panel_ = nullptr;
    qe::Sprite* giftMarker_ = nullptr;
    qe::LabelTTF* timeLabel_ = nullptr;
    qe::MenuItemSprite* receiveButton_ = nullptr;
    qe::LabelTTF* collectLabels_[2] = {};
    qe::LabelTTF* finishNowLabel_ = nullptr;
    qe::Sprite* gemIcon_ = nullptr;
    qe::LabelTTF* priceLabel_ = nullptr;
    qe::MenuItemSprite* closeButton_ = nullptr;
    qe::Node* receivedIcons_[kSlotCount] = {};
};
