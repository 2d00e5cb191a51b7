// One frame of a scrolling list as the closet and the job centre show it: a 230 × 390 table of
// 200 rows of 230 × 130 (a label and a box per cell), scrolled 7 points a frame so cells keep
// leaving and coming back (recycled and refilled by the data source), then drawn, in a headless
// 320 × 480 frame. Baseline: the same frame drawing only the cells in sight, as plain nodes that
// never move or change.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/TableView.h"
#include "host/HeadlessGLView.h"

namespace {

const qe::Size kCell(230, 130);
const qe::Size kView(230, 390);
const unsigned int kRows = 200;

qhost::HeadlessGLView* frameView() {
    static qhost::HeadlessGLView* view = [] {
        qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
        return bench::openDesignView(320, 480);
    }();
    return view;
}

// A cell's background.
class Box : public qe::NodeRGBA {
public:
    static Box* create(const qe::Size& size) {
        auto* box = new Box();
        box->setContentSize(size);
        box->autorelease();
        return box;
    }
    void draw(qe::Renderer& renderer, const qe::AffineTransform& toWorld) override {
        const qe::Size& s = getContentSize();
        const qe::Color4B c(60, 30, 90, 255);
        auto corner = [&](float x, float y) {
            const qe::Vec2 p = toWorld.apply(qe::Vec2(x, y));
            return qe::V2F_C4B_T2F{p.x, p.y, c, 0, 0};
        };
        qe::Quad q{corner(0, s.height), corner(0, 0), corner(s.width, s.height), corner(s.width, 0)};
        renderer.drawQuads(&q, 1, nullptr, nullptr, qe::BlendFunc::ALPHA_PREMULTIPLIED);
    }
};

const int kLabelTag = 1;

qe::TableViewCell* makeCell(unsigned int idx) {
    qe::TableViewCell* cell = qe::TableViewCell::create();
    cell->addChild(Box::create(qe::Size(kCell.width - 4, kCell.height - 4)));
    qe::LabelTTF* label = qe::LabelTTF::create("", "fonts/Futura.ttf", 13);
    label->setPosition(qe::Vec2(115, 65));
    cell->addChild(label, 1, kLabelTag);
    char text[32];
    std::snprintf(text, sizeof text, "Job %u", idx);
    label->setString(text);
    return cell;
}

class Rows : public qe::TableViewDataSource {
public:
    unsigned int numberOfCellsInTableView(qe::TableView*) override { return kRows; }
    qe::Size cellSizeForTable(qe::TableView*) override { return kCell; }
    qe::TableViewCell* tableCellAtIndex(qe::TableView* table, unsigned int idx) override {
        qe::TableViewCell* cell = table->dequeueCell();
        if (!cell) return makeCell(idx);
        char text[32];
        std::snprintf(text, sizeof text, "Job %u", idx);
        static_cast<qe::LabelTTF*>(cell->getChildByTag(kLabelTag))->setString(text);
        return cell;
    }
};

void BM_TableScrollFrame(benchmark::State& state) {
    qhost::HeadlessGLView* view = frameView();
    if (!view) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Rows rows;
    qe::TableView* table = qe::TableView::create(&rows, kView);
    table->retain();
    table->setVerticalFillOrder(qe::TableViewFillOrder::TOP_DOWN);
    table->setPosition(qe::Vec2(45, 45));
    table->reloadData();
    const float top = table->minContainerOffset().y;
    float offset = top;
    qe::Renderer& renderer = qe::Renderer::getInstance();
    for (auto _ : state) {
        offset += 7;
        if (offset > 0) offset = top;
        table->setContentOffset(qe::Vec2(0, offset));
        view->beginFrame(qe::Color4F(0, 0, 0, 1));
        table->visit(renderer, qe::AffineTransform::identity());
        view->endFrame();
        qe::AutoreleasePool::getInstance().drain();
    }
    state.counters["cells_in_sight"] = static_cast<double>(table->getVisibleCellCount());
    table->release();
}
BENCHMARK(BM_TableScrollFrame)->UseRealTime();

void BM_VisibleCellsAloneFrame(benchmark::State& state) {
    qhost::HeadlessGLView* view = frameView();
    if (!view) {
        state.SkipWithError("no headless GL context");
        return;
    }
    // As many cells as the scrolling table shows at once (three rows and a part of a fourth).
    qe::Node* root = qe::Node::create();
    root->retain();
    for (unsigned int i = 0; i < 4; ++i) {
        qe::TableViewCell* cell = makeCell(i);
        cell->setPosition(qe::Vec2(45, 45 + kCell.height * static_cast<float>(i) - 60));
        root->addChild(cell);
    }
    qe::Renderer& renderer = qe::Renderer::getInstance();
    for (auto _ : state) {
        view->beginFrame(qe::Color4F(0, 0, 0, 1));
        renderer.pushScissor(qe::Rect(45, 45, kView.width, kView.height));
        root->visit(renderer, qe::AffineTransform::identity());
        renderer.popScissor();
        view->endFrame();
        qe::AutoreleasePool::getInstance().drain();
    }
    root->release();
}
BENCHMARK(BM_VisibleCellsAloneFrame)->UseRealTime();

}  // namespace
