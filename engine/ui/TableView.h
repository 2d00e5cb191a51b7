#pragma once
#include <set>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace qe {

class TableView;

// What a table shows: how many cells, how large, and the cell for an index (a dequeued one
// refilled, or a new one).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) = 0;
    // Every cell has this size unless tableCellSizeForIndex says otherwise.
    virtual Size cellSizeForTable(TableView*) { return Size(); }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned int) { return cellSizeForTable(table); }
};

// What a table tells: taps and presses on its cells, cells about to be recycled, and (as a
// scroll view delegate) scrolling and zooming.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

// Where cell 0 of a vertical table is: at the top, or at the bottom with the cells above it.
enum class TableViewFillOrder { TOP_DOWN, BOTTOM_UP };

// A scroll view of cells in one column (vertical, the default) or one row (horizontal). Only the
// cells in sight exist as nodes; they are asked of the data source as they scroll in and
// recycled as they scroll out, so a long list costs what its visible part costs. A tap that ends
// on the cell it began on, without the content moving, touches that cell.
class TableView : public ScrollView {
public:
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);
    ~TableView() override;
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // The table delegate is the scroll view delegate too.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(TableViewFillOrder order);
    TableViewFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for everything. The offset goes back to the start (the top of
    // a vertical table, the left of a horizontal one) unless `keepOffset`, which keeps it as far
    // as the new content allows.
    void reloadData(bool keepOffset = false);
    // Asks the data source again for one cell (when it is in sight).
    void updateCellAtIndex(unsigned int idx);

    // A recycled cell to refill, or null when there is none (make a new one).
    TableViewCell* dequeueCell();
    // The cell shown for an index, or null when it is out of sight.
    TableViewCell* cellAtIndex(unsigned int idx) const;
    size_t getVisibleCellCount() const { return cellsUsed_.size(); }

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;
    std::string getDescription() const override { return "TableView"; }

protected:
    TableView() = default;

    // Where cell idx sits in the container (its lower-left corner).
    Vec2 offsetFromIndex(unsigned int idx) const;
    // The cell at a point of the container, or kInvalidIndex.
    unsigned int indexFromOffset(const Vec2& offset) const;
    void scrolled() override;
    // What create() does after init: subclasses with their own create() call both. The first
    // measures every cell from the data source; the second sizes the container to them and,
    // unless `keepOffset`, goes back to the start.
    void updateCellPositions();
    void updateContentSize(bool keepOffset);

private:
    Size cellSize(unsigned int idx) const;
    void placeCell(unsigned int idx, TableViewCell* cell);
    void moveCellOutOfSight(TableViewCell* cell);
    void layOutVisibleCells();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    TableViewFillOrder fillOrder_ = TableViewFillOrder::BOTTOM_UP;
    std::vector<float> cellsPositions_;       // start of each cell along the scrolling axis, and the end
    std::vector<TableViewCell*> cellsUsed_;   // retained, in index order
    std::vector<TableViewCell*> cellsFreed_;  // retained
    std::set<unsigned int> indices_;
    TableViewCell* touchedCell_ = nullptr;
    bool laidOut_ = false;
    bool inLayout_ = false;
};

}  // namespace qe
