#pragma once
#include "engine/ui/TableView.h"

// A table view whose cells carry buttons: a touch does not start scrolling until the finger has
// moved kDragThreshold points along the scroll direction, so a slightly moving tap still reaches
// the button (and the cell) it began on. The dispatcher serves the newest of equal priorities
// first and a menu swallows what it hits, so the table registers one step ahead of its own
// priority: the popup framework gives the table and its cells' menus the same one, and the table
// must still see the touch before a button takes it.
class TableViewExtend : public qe::TableView {
public:
    static constexpr float kDragThreshold = 10;

    static TableViewExtend* create(qe::TableViewDataSource* dataSource, const qe::Size& viewSize,
                                   qe::Node* container = nullptr);
    bool initWithViewSize(const qe::Size& viewSize, qe::Node* container = nullptr) override;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void ccTouchMoved(qe::Touch* touch, qe::Event* event) override;

    // The content position of a cell (its lower-left corner), for screens that scroll to a cell.
    virtual qe::Vec2 getOffsetFromIndex(unsigned int idx) const { return offsetFromIndex(idx); }

    bool isDragPending() const { return dragPending_; }
    std::string getDescription() const override { return "TableViewExtend"; }

protected:
    // The closet's tables are tables of their own classes.
    TableViewExtend() = default;

private:
    float dragDistance(const qe::Vec2& from, const qe::Vec2& to) const;

    bool dragPending_ = false;
    qe::Vec2 touchStartLocation_;
};
