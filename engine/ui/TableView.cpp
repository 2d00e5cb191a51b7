/*
 * Shows a data source's cells in a scrolling container while keeping nodes only for the rows in
 * sight. updateCellPositions turns cell sizes into running start positions, updateContentSize
 * sizes the container from them, and scrolled() then works out the visible index range, recycles
 * cells outside it and asks for the missing ones. Cells move between cellsUsed_, sorted by index,
 * and cellsFreed_, each list holding one reference per cell. Positions must be computed before
 * anything reads them, because the other methods count on the vector's closing entry. Touches go
 * through ScrollView too, and touchedCell_ tracks a press until it becomes a tap, drag or pinch.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

namespace qe {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    auto* table = new TableView();
    if (!table->initWithViewSize(viewSize, container)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    // The order matters: measuring needs the data source, sizing needs the measured positions, and
    // sizing also triggers the first layout by setting the offset.
    table->setDataSource(dataSource);
    table->updateCellPositions();
    table->updateContentSize(false);
    return table;
}

TableView::~TableView() {
    // Gives back the reference each list holds on its cells.
    for (TableViewCell* cell : cellsUsed_) cell->release();
    for (TableViewCell* cell : cellsFreed_) cell->release();
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    // Set after the base init and before any measuring, since the direction decides whether widths
    // or heights are added up.
    setDirection(ScrollViewDirection::VERTICAL);
    return true;
}

// One object serves both roles, so cell events and scroll events reach the same delegate; null
// clears both.
void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(TableViewFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    // With no cells shown there is nothing to place again, and the next layout uses the new order
    // anyway.
    if (!cellsUsed_.empty()) reloadData();
}

Size TableView::cellSize(unsigned int idx) const {
    return dataSource_ ? dataSource_->tableCellSizeForIndex(const_cast<TableView*>(this), idx) : Size();
}

// Heights 40, 60 and 50 give positions 0, 40, 100 and 150. The extra last entry is the total
// length, so the vector holds one more entry than there are cells, and a lone 0 for an empty table
// or a null data source.
void TableView::updateCellPositions() {
    const unsigned int count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    cellsPositions_.assign(count + 1, 0);
    float position = 0;
    for (unsigned int i = 0; i < count; ++i) {
        cellsPositions_[i] = position;
        const Size size = cellSize(i);
        position += getDirection() == ScrollViewDirection::HORIZONTAL ? size.width : size.height;
    }
    cellsPositions_[count] = position;
}

void TableView::updateContentSize(bool keepOffset) {
    const float length = cellsPositions_.back();
    const Size& view = getViewSize();
    const bool horizontal = getDirection() == ScrollViewDirection::HORIZONTAL;
    setContentSize(horizontal ? Size(length, view.height) : Size(view.width, length));
    // Keeping the offset only makes sense once a first layout has set one.
    if (laidOut_ && keepOffset) {
        relocateContainer(false);
        // relocateContainer reports nothing when the offset already fits, so this call makes sure
        // the visible cells are laid out.
        scrolled();
        return;
    }
    laidOut_ = true;
    // The start of the list: its left end, or its top (whichever end cell 0 fills from).
    setContentOffset(horizontal ? Vec2(0, 0) : Vec2(0, minContainerOffset().y));
}

// With positions 0, 40, 100, 150, cell 1 starts at y = 40 when filling from the bottom; from the
// top it is 150 - 40 - 60 = 50, because y grows upward and the result is the lower-left corner. An
// index past the end gives (0, 0).
Vec2 TableView::offsetFromIndex(unsigned int idx) const {
    if (idx + 1 >= cellsPositions_.size()) return Vec2();
    if (getDirection() == ScrollViewDirection::HORIZONTAL) return Vec2(cellsPositions_[idx], 0);
    float y = cellsPositions_[idx];
    if (fillOrder_ == TableViewFillOrder::TOP_DOWN) y = getContentSize().height - y - cellSize(idx).height;
    return Vec2(0, y);
}

// The reverse lookup, using only the coordinate along the scrolling axis. Filling from the top
// with the same positions, y = 120 is 30 from the start and falls in cell 0.
unsigned int TableView::indexFromOffset(const Vec2& offset) const {
    const size_t count = cellsPositions_.size() - 1;
    float along = getDirection() == ScrollViewDirection::HORIZONTAL ? offset.x : offset.y;
    if (getDirection() != ScrollViewDirection::HORIZONTAL && fillOrder_ == TableViewFillOrder::TOP_DOWN)
        along = getContentSize().height - along;
    if (count == 0 || along < 0 || along > cellsPositions_.back()) return TableViewCell::kInvalidIndex;
    // Finds the first start beyond the point, so the cell before it contains the point and a
    // shared border belongs to the later cell. A point exactly at the end would give the closing
    // entry, hence the min with the last index.
    auto after = std::upper_bound(cellsPositions_.begin(), cellsPositions_.end(), along);
    const size_t idx = static_cast<size_t>(after - cellsPositions_.begin()) - 1;
    return static_cast<unsigned int>(std::min(idx, count - 1));
}

// The set rules out indices that are not shown; the binary search then depends on cellsUsed_
// staying sorted by index.
TableViewCell* TableView::cellAtIndex(unsigned int idx) const {
    if (indices_.count(idx) == 0) return nullptr;
    auto found = std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), idx,
                                  [](const TableViewCell* cell, unsigned int i) { return cell->getIdx() < i; });
    return found != cellsUsed_.end() && (*found)->getIdx() == idx ? *found : nullptr;
}

// Takes the cell that has been free longest.
TableViewCell* TableView::dequeueCell() {
    if (cellsFreed_.empty()) return nullptr;
    TableViewCell* cell = cellsFreed_.front();
    cellsFreed_.erase(cellsFreed_.begin());
    cell->autorelease();  // hands the free list's reference to the caller
    return cell;
}

// Moves a cell from the used list to the free list. The delegate is told first, while the cell
// still has its index and its place in the container.
void TableView::moveCellOutOfSight(TableViewCell* cell) {
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    // Drops the press, so a later touch event cannot act on a cell that may by then show another
    // row.
    if (cell == touchedCell_) touchedCell_ = nullptr;
    auto found = std::find(cellsUsed_.begin(), cellsUsed_.end(), cell);
    if (found != cellsUsed_.end())
        cellsUsed_.erase(found);  // its reference moves to the free list
    else
        cell->retain();
    cellsFreed_.push_back(cell);
    // The index is read before reset() runs, so the right entry leaves the set. The free list's
    // reference keeps the cell alive when the container lets go of it below.
    indices_.erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
}

// Puts a cell in the container at its row and files it in cellsUsed_, leaving exactly one list
// reference whether it was new, in use or free.
void TableView::placeCell(unsigned int idx, TableViewCell* cell) {
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
    if (cell->getParent() != getContainer()) getContainer()->addChild(cell);
    // A data source may hand back a cell it already got for another index.
    auto used = std::find(cellsUsed_.begin(), cellsUsed_.end(), cell);
    if (used != cellsUsed_.end())
        cellsUsed_.erase(used);
    else
        cell->retain();
    auto freed = std::find(cellsFreed_.begin(), cellsFreed_.end(), cell);
    if (freed != cellsFreed_.end()) {
        cellsFreed_.erase(freed);
        // The used list already holds its own reference by now, so this one can go without
        // destroying the cell.
        cell->release();
    }
    auto at = std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), idx,
                               [](const TableViewCell* c, unsigned int i) { return c->getIdx() < i; });
    cellsUsed_.insert(at, cell);
    // Rebuilt in full because a cell handed back for a second index leaves its former one: if the
    // cell for row 3 now serves row 5, 3 must disappear from the set.
    indices_.clear();
    for (const TableViewCell* c : cellsUsed_) indices_.insert(c->getIdx());
}

void TableView::updateCellAtIndex(unsigned int idx) {
    if (!dataSource_ || idx + 1 >= cellsPositions_.size()) return;
    // Recycled before asking, so that the data source can dequeue this cell and refill it. If it
    // then returns null, the row stays empty.
    if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    if (cell) placeCell(idx, cell);
}

void TableView::layOutVisibleCells() {
    // The data source may have fewer rows than at the last reload (a screen that is not running
    // answers 0): never ask it for a row it no longer has.
    const size_t laidOut = cellsPositions_.size() - 1;
    // Bounded by the measured positions too, so rows added since the last reload are not shown
    // until the next one.
    const size_t count = dataSource_ ? std::min<size_t>(laidOut, dataSource_->numberOfCellsInTableView(this)) : 0;
    // Cells past the end go first.
    while (!cellsUsed_.empty() && cellsUsed_.back()->getIdx() >= count) moveCellOutOfSight(cellsUsed_.back());
    if (count == 0) return;

    // The part of the container in sight, along the scrolling axis, measured from cell 0's end.
    const bool horizontal = getDirection() == ScrollViewDirection::HORIZONTAL;
    const float scale = getZoomScale();
    // The offset is negative when scrolled and in view units, so it is negated and divided by the
    // zoom to get container units.
    const float start = -(horizontal ? getContentOffset().x : getContentOffset().y) / scale;
    const float length = (horizontal ? getViewSize().width : getViewSize().height) / scale;
    float lo = start, hi = start + length;
    // Ten cells of 50 in a 200 view at offset -300 give start 300 and length 200. Counted from the
    // top, that is lo = 500 - 500 = 0 and hi = 500 - 300 = 200.
    if (!horizontal && fillOrder_ == TableViewFillOrder::TOP_DOWN) {
        const float height = getContentSize().height;
        lo = height - (start + length);
        hi = height - start;
    }
    auto first = std::upper_bound(cellsPositions_.begin(), cellsPositions_.end(), lo);
    auto last = std::lower_bound(cellsPositions_.begin(), cellsPositions_.end(), hi);
    // In that example the range is cells 0 to 3; the cell starting exactly at 200 is left out.
    // Content pulled past the start gives a negative lo, which the max turns into cell 0.
    const long firstIdx = std::max(0L, static_cast<long>(first - cellsPositions_.begin()) - 1);
    const long lastIdx = std::min(static_cast<long>(count) - 1, static_cast<long>(last - cellsPositions_.begin()) - 1);

    // Out-of-range cells are recycled before new ones are requested, so the data source can
    // dequeue them in the loop below.
    while (!cellsUsed_.empty() && static_cast<long>(cellsUsed_.front()->getIdx()) < firstIdx)
        moveCellOutOfSight(cellsUsed_.front());
    while (!cellsUsed_.empty() && static_cast<long>(cellsUsed_.back()->getIdx()) > lastIdx)
        moveCellOutOfSight(cellsUsed_.back());
    for (long i = firstIdx; i <= lastIdx; ++i)
        if (indices_.count(static_cast<unsigned int>(i)) == 0) updateCellAtIndex(static_cast<unsigned int>(i));
}

void TableView::scrolled() {
    // A data source that scrolls the table from inside tableCellAtIndex must not recurse.
    if (!inLayout_) {
        inLayout_ = true;
        layOutVisibleCells();
        inLayout_ = false;
    }
    ScrollView::scrolled();
}

void TableView::reloadData(bool keepOffset) {
    while (!cellsUsed_.empty()) moveCellOutOfSight(cellsUsed_.back());
    // The cells now wait in the free list, ready to be refilled when updateContentSize triggers
    // the new layout.
    indices_.clear();
    updateCellPositions();
    updateContentSize(keepOffset);
}

// --- touches

bool TableView::ccTouchBegan(Touch* touch, Event* event) {
    // The base call decides the claim and adds the touch, so the count tested below includes this
    // finger.
    const bool claimed = ScrollView::ccTouchBegan(touch, event);
    if (!claimed) return false;
    if (getTouchCount() == 1) {
        const unsigned int idx = indexFromOffset(getContainer()->convertTouchToNodeSpace(touch));
        touchedCell_ = idx == TableViewCell::kInvalidIndex ? nullptr : cellAtIndex(idx);
        if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touchedCell_);
    } else if (touchedCell_) {
        // A second finger makes it a pinch, not a tap.
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touchedCell_);
        touchedCell_ = nullptr;
    }
    return true;
}

void TableView::ccTouchMoved(Touch* touch, Event* event) {
    // Runs first because it sets the moved flag, and because its scroll may recycle the pressed
    // cell and clear touchedCell_.
    ScrollView::ccTouchMoved(touch, event);
    if (touchedCell_ && isTouchMoved()) {
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touchedCell_);
        touchedCell_ = nullptr;
    }
}

void TableView::ccTouchEnded(Touch* touch, Event* event) {
    if (TableViewCell* cell = touchedCell_) {
        // Cleared before the delegate runs, so its callbacks find no press in progress.
        touchedCell_ = nullptr;
        const unsigned int idx = indexFromOffset(getContainer()->convertTouchToNodeSpace(touch));
        // The view test is needed because a row partly clipped by the window still covers points
        // outside it.
        const bool onCell = getViewRect().containsPoint(touch->getLocation()) && idx == cell->getIdx();
        if (tableDelegate_) {
            tableDelegate_->tableCellUnhighlight(this, cell);
            if (onCell) tableDelegate_->tableCellTouched(this, cell);
        }
    }
    ScrollView::ccTouchEnded(touch, event);
}

void TableView::ccTouchCancelled(Touch* touch, Event* event) {
    ScrollView::ccTouchCancelled(touch, event);
    // A cancelled press is only unhighlighted and does not count as a tap.
    if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touchedCell_);
    touchedCell_ = nullptr;
}

}  // namespace qe
