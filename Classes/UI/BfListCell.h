#pragma once
#include "engine/ui/TableViewCell.h"

namespace qe {
class LabelTTF;
class MenuItemSprite;
class ProgressTimer;
}  // namespace qe
class BoyfriendObject;
class TouchesMenu;

// One row of the boyfriend list: his portrait and name, a gauge for each of his three presents,
// and the button that invites him home (once his love is full) or sends him away when he is the
// one at home. Either button posts BFLISTCELL_INVITE_NOTIFICATION after changing the current boyfriend.
class BfListCell : public qe::TableViewCell {
public:
    static constexpr int kPictureTag = 10;
    static constexpr int kPresentCount = 3;

    static BfListCell* create();
    ~BfListCell() override;

    // Fills the row for that boyfriend (retained); a recycled row is refilled the same way.
    bool initWithBoyfriend(BoyfriendObject* boyfriend);
    void buttonPressed(qe::Ref* sender);
    // The priority of the row's buttons, so they answer above the popup's touch-absorbing layer.
    void setTouchPriority(int priority);

    BoyfriendObject* getBoyfriendObject() const { return boyfriend_; }
    void setBoyfriendObject(BoyfriendObject* boyfriend);
    qe::MenuItemSprite* getInviteButton() const { return inviteButton_; }
    qe::MenuItemSprite* getLeaveButton() const { return leaveButton_; }
    qe::LabelTTF* getNameLabel() const { return nameLabel_; }
    qe::ProgressTimer* getPresentTimer(int index) const;
    std::string getDescription() const override { return "BfListCell"; }

private:
    BfListCell() = default;
    void build();

    BoyfriendObject* boyfriend_ = nullptr;
    TouchesMenu* menu_ = nullptr;
    qe::MenuItemSprite* inviteButton_ = nullptr;
    qe::MenuItemSprite* leaveButton_ = nullptr;
    qe::LabelTTF* nameLabel_ = nullptr;
    qe::ProgressTimer* presentTimers_[kPresentCount] = {};
    qe::Node* pictureHolder_ = nullptr;
};
