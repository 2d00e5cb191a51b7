#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"
#include "tests/support/EngineTest.h"
#include "tests/ui/UiTestSupport.h"

using namespace qe;
using uitest::Finger;

namespace {

// A list of `count` rows of 100 × 40, reusing cells the way the game's screens do.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    unsigned int count = 0;
    Size cellSize = Size(100, 40);
    int cellsMade = 0;
    std::vector<std::string> events;

    unsigned int numberOfCellsInTableView(TableView*) override { return count; }
    Size cellSizeForTable(TableView*) override { return cellSize; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) override {
        EXPECT_LT(idx, count) << "asked for a row the data source does not have";
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++cellsMade;
        }
        cell->setTag(static_cast<int>(idx));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { log("touched", cell); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { log("highlight", cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { log("unhighlight", cell); }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    int scrolls = 0;

private:
    void log(const char* what, TableViewCell* cell) {
        events.push_back(std::string(what) + " " + std::to_string(cell->getIdx()));
    }
};

class TableViewTest : public qtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }
    // A 100 × 120 table (three rows in sight) at (10, 20).
    TableView* show(unsigned int count, TableViewFillOrder order) {
        rows.count = count;
        TableView* table = TableView::create(&rows, Size(100, 120));
        table->setDelegate(&rows);
        table->setVerticalFillOrder(order);
        table->setPosition(Vec2(10, 20));
        scene->addChild(table);
        table->reloadData();
        return table;
    }
    // Index of the cell whose lower edge sits at y in the container, -1 when none is there.
    static std::map<int, unsigned int> cellsByY(TableView* table) {
        std::map<int, unsigned int> byY;
        for (Ref* child : *table->getContainer()->getChildren()) {
            auto* cell = static_cast<TableViewCell*>(child);
            byY[static_cast<int>(cell->getPositionY())] = cell->getIdx();
        }
        return byY;
    }

    Scene* scene = nullptr;
    Rows rows;
};

TEST_F(TableViewTest, FillOrderPutsCellZeroAtTheTopOrAtTheBottomAndShowsTheTopFirst) {
    TableView* topDown = show(10, TableViewFillOrder::TOP_DOWN);
    EXPECT_EQ(topDown->getContentSize(), Size(100, 400));
    // The start is the top of the content.
    EXPECT_EQ(topDown->getContentOffset(), Vec2(0, 120 - 400));
    EXPECT_EQ(cellsByY(topDown), (std::map<int, unsigned int>{{360, 0}, {320, 1}, {280, 2}}));

    TableView* bottomUp = show(10, TableViewFillOrder::BOTTOM_UP);
    EXPECT_EQ(bottomUp->getContentOffset(), Vec2(0, 120 - 400));
    // Cell 0 is at the bottom of the content, so the top shows the last cells.
    EXPECT_EQ(cellsByY(bottomUp), (std::map<int, unsigned int>{{360, 9}, {320, 8}, {280, 7}}));
    bottomUp->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(cellsByY(bottomUp), (std::map<int, unsigned int>{{0, 0}, {40, 1}, {80, 2}}));
}

TEST_F(TableViewTest, ScrollingRecyclesCellsSoOnlyTheVisibleOnesExist) {
    TableView* table = show(200, TableViewFillOrder::TOP_DOWN);
    for (int step = 0; step <= 100; ++step) {
        table->setContentOffset(Vec2(0, 120 - 8000 + step * 78.5f));
        EXPECT_LE(table->getVisibleCellCount(), 4u) << "step " << step;
        EXPECT_GE(table->getVisibleCellCount(), 3u) << "step " << step;
    }
    // Four cells at most were ever in sight at once, so a handful were made for 200 rows.
    EXPECT_LE(rows.cellsMade, 6);
    // Every cell in sight sits where its index belongs.
    for (Ref* child : *table->getContainer()->getChildren()) {
        auto* cell = static_cast<TableViewCell*>(child);
        EXPECT_EQ(cell->getPositionY(), 8000 - 40.0f * (cell->getIdx() + 1)) << "cell " << cell->getIdx();
        EXPECT_EQ(cell->getTag(), static_cast<int>(cell->getIdx()));
        EXPECT_EQ(table->cellAtIndex(cell->getIdx()), cell);
    }
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
}

TEST_F(TableViewTest, ReloadGoesBackToTheStartOrKeepsTheOffsetWithinTheNewContent) {
    TableView* table = show(10, TableViewFillOrder::TOP_DOWN);
    table->setContentOffset(Vec2(0, -100));
    table->reloadData(true);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -100));
    // Fewer rows: the kept offset is brought within the smaller content.
    rows.count = 4;
    table->reloadData(true);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -40));
    EXPECT_EQ(table->getVisibleCellCount(), 3u);
    rows.count = 10;
    table->setContentOffset(Vec2(0, -100));
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -280));
    // The screen's own way: remember, reload, restore.
    const Vec2 saved(0, -50);
    table->setContentOffset(saved);
    table->reloadData();
    table->setContentOffset(saved, false);
    EXPECT_EQ(table->getContentOffset(), saved);
    EXPECT_NE(table->cellAtIndex(5), nullptr);
}

TEST_F(TableViewTest, NoCellsAndZeroSizesAreHandled) {
    TableView* empty = show(0, TableViewFillOrder::TOP_DOWN);
    EXPECT_EQ(empty->getVisibleCellCount(), 0u);
    EXPECT_EQ(empty->getContentSize().height, 0);
    Finger f;
    f.tap(50, 50);
    empty->setContentOffset(Vec2(0, -500));
    EXPECT_EQ(rows.cellsMade, 0);

    // Cells with no height and a table with no size.
    rows.cellSize = Size(0, 0);
    rows.count = 5;
    empty->reloadData();
    EXPECT_LE(empty->getVisibleCellCount(), 5u);
    TableView* flat = TableView::create(&rows, Size(0, 0));
    scene->addChild(flat);
    flat->reloadData();
    f.tap(10, 20);
    EXPECT_TRUE(rows.events.empty());

    // Rows that went away without a reload are dropped on the next scroll and never asked for.
    rows.cellSize = Size(100, 40);
    rows.count = 10;
    TableView* table = show(10, TableViewFillOrder::BOTTOM_UP);
    rows.count = 2;
    table->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(table->cellAtIndex(2), nullptr);
    EXPECT_NE(table->cellAtIndex(1), nullptr);
}

TEST_F(TableViewTest, ATapTouchesTheCellAndADragDoesNot) {
    show(10, TableViewFillOrder::TOP_DOWN);  // at (10, 20): cell 0 covers y 100..140 on screen
    Finger f;
    f.tap(50, 120);
    EXPECT_EQ(rows.events, (std::vector<std::string>{"highlight 0", "unhighlight 0", "touched 0"}));

    rows.events.clear();
    f.down(50, 120);
    f.move(50, 125);
    f.up();
    EXPECT_EQ(rows.events, (std::vector<std::string>{"highlight 0", "unhighlight 0"}));

    rows.events.clear();
    f.tap(200, 120);  // outside the view
    f.tap(50, 10);
    EXPECT_TRUE(rows.events.empty());
}

TEST_F(TableViewTest, AShortTableSitsAtTheTopAndTapsBelowItsCellsTouchNothing) {
    TableView* table = show(2, TableViewFillOrder::TOP_DOWN);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 40));
    EXPECT_EQ(cellsByY(table), (std::map<int, unsigned int>{{40, 0}, {0, 1}}));
    Finger f;
    f.tap(50, 30);  // in the view, under the last cell
    EXPECT_TRUE(rows.events.empty());
    f.tap(50, 130);
    EXPECT_EQ(rows.events.back(), "touched 0");
}

TEST_F(TableViewTest, HorizontalTablesRunLeftToRight) {
    rows.count = 6;
    rows.cellSize = Size(50, 120);
    TableView* row = TableView::create(&rows, Size(120, 120));
    row->setDirection(ScrollViewDirection::HORIZONTAL);
    row->setDelegate(&rows);
    scene->addChild(row);
    row->reloadData();
    EXPECT_EQ(row->getContentSize(), Size(300, 120));
    EXPECT_EQ(row->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(row->getVisibleCellCount(), 3u);
    EXPECT_EQ(row->cellAtIndex(1)->getPosition(), Vec2(50, 0));
    Finger f;
    f.down(100, 60);
    f.move(40, 80);  // a vertical part of the move is ignored
    EXPECT_EQ(row->getContentOffset(), Vec2(-60, 0));
    f.up();
    runFrames(60);
    EXPECT_EQ(row->cellAtIndex(0), nullptr);
}

}  // namespace
