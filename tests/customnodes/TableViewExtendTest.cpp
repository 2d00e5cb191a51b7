/*
 * Checks when a drag on a table starts to scroll it, and that a cell's offset can be computed from
 * its index. The data source fills each cell with a button, so a single touch can reach the table,
 * the cell and the button, and its two counters tell which of the last two reacted. Each drag case
 * shows a new table, moves a finger in two steps, compares the content offset before and after,
 * then removes the table.
 */
#include <gtest/gtest.h>

#include "Classes/CustomNodes/TableViewExtend.h"
#include "Classes/Popup/BasePopup.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "extensions/TouchesMenu/TouchesMenu.h"
#include "tests/support/Describe.h"
#include "tests/support/EngineTest.h"
#include "tests/ui/UiTestSupport.h"

using namespace qe;
using uitest::Finger;

namespace {

// Ten 100 × 100 cells, each one button as large as the cell, in a 100 × 100 view at the origin.
class ButtonRows : public TableViewDataSource, public TableViewDelegate {
public:
    unsigned int numberOfCellsInTableView(TableView*) override { return 10; }
    Size cellSizeForTable(TableView*) override { return Size(100, 100); }
    // A recycled cell is returned untouched: all cells look alike and share one counter, so the
    // index does not matter. Cells with differing content would have to be refilled here.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override {
        if (TableViewCell* cell = table->dequeueCell()) return cell;
        TableViewCell* cell = TableViewCell::create();
        MenuItem* button = MenuItem::create([this](Ref*) { ++buttonPresses; });
        button->setContentSize(Size(100, 100));
        button->setPosition(Vec2(50, 50));
        TouchesMenu* menu = TouchesMenu::createWithItem(button);
        // With the menu at the cell's origin, the button's position is in cell coordinates and it
        // covers the whole cell.
        menu->setPosition(Vec2(0, 0));
        menu->setTouchPriority(table->getTouchPriority());
        cell->addChild(menu);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell*) override { ++cellTouches; }

    int buttonPresses = 0;
    int cellTouches = 0;
};

class TableViewExtendTest : public qtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }
    // Direction and delegate are set before reloadData() lays the table out. The priority follows
    // the reload so that the cells it has already made are included.
    TableViewExtend* show(ScrollViewDirection direction) {
        TableViewExtend* table = TableViewExtend::create(&rows, Size(100, 100));
        table->setDirection(direction);
        table->setDelegate(&rows);
        table->reloadData();
        table->setPosition(Vec2(0, 0));
        // As in a popup: the table and its cells' menus share one priority (cells made later
        // take the table's when they are made).
        BasePopup::setTouchPriorityRecursive(table, -5);
        scene->addChild(table);
        return table;
    }

    Scene* scene = nullptr;
    ButtonRows rows;
};

// The move is the whole way from where the finger went down, not one step of it.
struct DragCase {
    ScrollViewDirection direction;
    Vec2 move;
    bool scrolls;
};

// The threshold is inclusive: 9 points stay a tap and 10 scroll. A one-way table ignores the other
// axis, so (30, 9) does not scroll a vertical one. With both ways open the straight distance
// counts: (6, 7) is about 9.2 and stays a tap, (6, 8) is exactly 10 and scrolls.
TEST_F(TableViewExtendTest, AFingerMustMoveTenPointsAlongTheScrollBeforeTheTableScrolls) {
    const DragCase cases[] = {
        {ScrollViewDirection::VERTICAL, Vec2(0, 9), false},    {ScrollViewDirection::VERTICAL, Vec2(0, 10), true},
        {ScrollViewDirection::VERTICAL, Vec2(0, -10), true},   {ScrollViewDirection::VERTICAL, Vec2(30, 9), false},
        {ScrollViewDirection::HORIZONTAL, Vec2(9, 30), false}, {ScrollViewDirection::HORIZONTAL, Vec2(-10, 0), true},
        {ScrollViewDirection::BOTH, Vec2(6, 7), false},        {ScrollViewDirection::BOTH, Vec2(6, 8), true},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.direction == ScrollViewDirection::VERTICAL     ? "vertical"
                                            : c.direction == ScrollViewDirection::HORIZONTAL ? "horizontal"
                                                                                             : "both ways")
                                        << ", move " << testsupport::describe(c.move));
        // Assigning zeroes the counters but keeps the object's address, which the table and the
        // button callbacks hold.
        rows = ButtonRows();
        TableViewExtend* table = show(c.direction);
        // Cell 2 fills the view, with room to scroll every way (bounce allows the overshoot).
        table->setContentOffset(c.direction == ScrollViewDirection::HORIZONTAL ? Vec2(-200, 0) : Vec2(0, -200));
        const Vec2 start = table->getContentOffset();
        Finger f;
        f.down(50, 50);
        EXPECT_TRUE(table->isDragPending());
        // Small steps first: the threshold is measured from where the finger went down.
        f.move(50 + c.move.x / 2, 50 + c.move.y / 2);
        // For a move of 10 each step is only 5, so measuring from the previous step would never
        // reach the threshold.
        f.move(50 + c.move.x, 50 + c.move.y);
        // Read before the finger lifts, so that motion after the release cannot enter the result.
        const Vec2 moved = table->getContentOffset() - start;
        f.up();
        if (c.scrolls) {
            EXPECT_FALSE(table->isDragPending());
            // The first scroll covers the whole way from the touch's start.
            const float along = c.direction == ScrollViewDirection::HORIZONTAL ? moved.x : moved.y;
            // When both ways are open only y is compared: the move (6, 8) must give 8.
            const float expected = c.direction == ScrollViewDirection::HORIZONTAL ? c.move.x : c.move.y;
            EXPECT_FLOAT_EQ(along, expected);
            EXPECT_EQ(rows.cellTouches, 0);
        } else {
            EXPECT_EQ(moved, Vec2(0, 0));
            // Below the threshold the same touch counts as a tap for both the cell and its button.
            EXPECT_EQ(rows.cellTouches, 1);
            EXPECT_EQ(rows.buttonPresses, 1);
        }
        // The old table leaves and a frame passes before the next case, so that only one table
        // receives the finger.
        table->removeFromParent();
        runFrames(1);
    }
}

TEST_F(TableViewExtendTest, OffsetFromIndexIsWhereTheCellSits) {
    TableViewExtend* table = show(ScrollViewDirection::VERTICAL);
    for (unsigned int idx : {0u, 3u, 9u}) {
        SCOPED_TRACE("cell " + std::to_string(idx));
        // Scrolling by minus the cell's own y brings it to the view's origin, so that
        // cellAtIndex() has a cell to return. The indices take both ends and one between.
        table->setContentOffset(Vec2(0, -table->getOffsetFromIndex(idx).y));
        TableViewCell* cell = table->cellAtIndex(idx);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getPosition(), table->getOffsetFromIndex(idx));
    }
}

}  // namespace
