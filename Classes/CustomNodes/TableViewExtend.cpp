/*
 * Delays scrolling while a touch may still be a tap. ccTouchBegan arms the wait and notes the
 * start, ccTouchMoved drops moves until dragDistance has grown enough, and from then on the
 * touch's moves go to the base table.
 */
#include "Classes/CustomNodes/TableViewExtend.h"

#include <cmath>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

TableViewExtend* TableViewExtend::create(qe::TableViewDataSource* dataSource, const qe::Size& viewSize,
                                         qe::Node* container) {
    auto* table = new TableViewExtend();
    if (!table->initWithViewSize(viewSize, container)) {
        table->release();
        return nullptr;
    }
    table->autorelease();
    table->setDataSource(dataSource);
    table->updateCellPositions();
    table->updateContentSize(false);
    return table;
}

bool TableViewExtend::initWithViewSize(const qe::Size& viewSize, qe::Node* container) {
    dragPending_ = false;
    touchStartLocation_ = qe::Vec2();
    return qe::TableView::initWithViewSize(viewSize, container);
}

void TableViewExtend::registerWithTouchDispatcher() {
    // A table whose own priority is -128 listens at -129.
    qe::TouchDispatcher::getInstance().addTargetedDelegate(this, getTouchPriority() - 1, false);
}

bool TableViewExtend::ccTouchBegan(qe::Touch* touch, qe::Event* event) {
    // A touch the base refuses arms nothing.
    if (!qe::TableView::ccTouchBegan(touch, event)) return false;
    dragPending_ = true;
    touchStartLocation_ = touch->getLocation();
    return true;
}

void TableViewExtend::ccTouchMoved(qe::Touch* touch, qe::Event* event) {
    if (dragPending_) {
        // In a vertical table a move from (100, 200) to (130, 206) counts as 6 and is dropped; at
        // (130, 210) it counts as 10, no longer below the threshold, and scrolling starts.
        if (dragDistance(touchStartLocation_, touch->getLocation()) < kDragThreshold) return;
        dragPending_ = false;
        touchStartLocation_ = qe::Vec2();
    }
    // The table still holds the began point as its last one, so the first scroll covers the
    // whole distance from there.
    qe::TableView::ccTouchMoved(touch, event);
}

float TableViewExtend::dragDistance(const qe::Vec2& from, const qe::Vec2& to) const {
    const float dx = to.x - from.x, dy = to.y - from.y;
    switch (getDirection()) {
        case qe::ScrollViewDirection::HORIZONTAL: return std::fabs(dx);
        case qe::ScrollViewDirection::VERTICAL: return std::fabs(dy);
        // Without a single direction the straight line counts: 6 across and 8 up make 10.
        default: return std::sqrt(dx * dx + dy * dy);
    }
}
