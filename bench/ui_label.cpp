// What a label costs when the game sets it every frame to what it already shows (the status bar
// writes its coin, gem and energy texts each frame): re-setting a label to its own text, beside
// assigning the same text to a plain std::string in the same run. Changing the text each time is
// measured too, for what a label would cost if it rendered again.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/TextLayout.h"

namespace {

qe::LabelTTF* coinLabel() {
    static qe::LabelTTF* label = [] {
        qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
        qe::LabelTTF* l = qe::LabelTTF::create("12345", "fonts/Verdana.ttf", 10);
        l->retain();
        return l;
    }();
    return label;
}

void BM_PlainStringAssign(benchmark::State& state) {
    std::string shown;
    const std::string text = "12345";
    for (auto _ : state) {
        shown = text;
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainStringAssign);

void BM_LabelSetSameText(benchmark::State& state) {
    qe::LabelTTF* label = coinLabel();
    const std::string text = "12345";
    label->setString(text);
    const unsigned int renders = label->getRenderCount();
    for (auto _ : state) {
        label->setString(text);
        benchmark::ClobberMemory();
    }
    state.counters["renders"] = label->getRenderCount() - renders;
}
BENCHMARK(BM_LabelSetSameText);

void BM_LabelSetNewText(benchmark::State& state) {
    qe::LabelTTF* label = coinLabel();
    const std::string texts[2] = {"12345", "12346"};
    unsigned int i = 0;
    for (auto _ : state) {
        label->setString(texts[++i & 1]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LabelSetNewText);

// Wrapping a paragraph in a popup's width, where the line-breaking rules look at every break
// (Japanese: a closing mark or small kana at almost every other character), beside laying the same
// text out on one line. Glyphs are cached after the first round, so this is the breaking itself.
qe::TextStyle paragraphStyle(float width) {
    qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
    qe::TextStyle style;
    style.fontFile = "fonts/TrebuchetMS-Bold.ttf";
    style.fontSize = 11;
    style.dimensions = qe::Size(width, 0);
    return style;
}
const std::string kParagraph =
    "最初の24時間、コインかジェムの初回購入が2倍になります。タイマーが終わる前にパックを購入しましょう。";

void BM_ParagraphOneLine(benchmark::State& state) {
    const qe::TextStyle style = paragraphStyle(0);
    for (auto _ : state) benchmark::DoNotOptimize(qe::TextLayout::lines(kParagraph, style));
}
BENCHMARK(BM_ParagraphOneLine);

void BM_ParagraphWrapped(benchmark::State& state) {
    const qe::TextStyle style = paragraphStyle(160);
    size_t lines = 0;
    for (auto _ : state) {
        auto laid = qe::TextLayout::lines(kParagraph, style);
        lines = laid.size();
        benchmark::DoNotOptimize(laid);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ParagraphWrapped);

}  // namespace
