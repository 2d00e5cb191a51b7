#pragma once
#include "Classes/Popup/BasePopup.h"

namespace qe {
class Array;
}
class CustomScrollView;

// Every prize of the gacha machine, three icons a row in a scrolling list that opens at its top.
class GachaDetailPopup : public BasePopup {
public:
    static constexpr int kColumns = 3;
    static constexpr float kColumnWidth = 88;
    static constexpr float kRowHeight = 79;

    // Lists the prizes of the machine of gacha id 0.
    static GachaDetailPopup* create();
    // Lists the icons of the given DBGachaItem rows, in their order (retained).
    static GachaDetailPopup* createWithGachaItems(qe::Array* gachaItems);
    ~GachaDetailPopup() override;
    bool init() override;
    void loadPopup() override;
    virtual void buttonPressed(qe::Ref* sender);

    CustomScrollView* getListView() const { return listView_; }
    std::string getDescription() const override { return "GachaDetailPopup"; }

private:
    friend class BasePopup;
    GachaDetailPopup() = default;

    qe::Array* gachaItems_ = nullptr;
    CustomScrollView* listView_ = nullptr;  // a child of the panel
};
