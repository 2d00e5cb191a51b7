#pragma once
#include "Classes/Popup/BasePopup.h"
#include "engine/ui/TableView.h"

class TableViewExtend;

// The boyfriend list of the home: a row per catalogue boyfriend, in catalogue order, each with
// the button that invites him home or sends him away. It closes as soon as a row changed the
// current boyfriend, so the home shows the new one at once.
class BfListPopop : public BasePopup, public qe::TableViewDataSource, public qe::TableViewDelegate {
public:
    static constexpr float kRowWidth = 242;
    static constexpr float kRowHeight = 78;

    static BfListPopop* create() { return createInstance<BfListPopop>(); }
    ~BfListPopop() override;
    bool init() override;
    void loadPopup() override;

    void buttonPressed(qe::Ref* sender);
    void invitePressed(qe::Ref* object);

    unsigned int numberOfCellsInTableView(qe::TableView* table) override;
    qe::TableViewCell* tableCellAtIndex(qe::TableView* table, unsigned int idx) override;
    qe::Size cellSizeForTable(qe::TableView* table) override;
    // Touching a row itself does nothing: only its buttons act.
    void tableCellTouched(qe::TableView*, qe::TableViewCell*) override {}

    TableViewExtend* getTable() const { return table_; }
    std::string getDescription() const override { return "BfListPopop"; }

private:
    friend class BasePopup;
    BfListPopop() = default;

    TableViewExtend* table_ = nullptr;
};
