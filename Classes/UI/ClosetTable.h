#pragma once
#include "Classes/CustomNodes/TableViewExtend.h"

// What the closet's three tables share: made with a data source and a view size, measured at
// once. Each table is its own class only so that the closet, data source of all three, can tell
// them apart; the caller sets the delegate, the fill order or direction and loads the data.
template <class Table>
class ClosetTable : public TableViewExtend {
public:
    static Table* create(qe::TableViewDataSource* dataSource, const qe::Size& viewSize) {
        auto* table = new Table();
        if (!table->initWithViewSize(viewSize)) {
            table->release();
            return nullptr;
        }
        table->setDataSource(dataSource);
        table->autorelease();
        table->updateCellPositions();
        table->updateContentSize(false);
        return table;
    }
};
