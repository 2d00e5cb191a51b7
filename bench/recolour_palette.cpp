// Palette recolouring of a 1024 × 1024 indexed item picture by the grayscale method beside
// decoding the same file unchanged (the method rewrites at most 768 palette bytes, so the ratio
// should stay near 1), with and without the texture upload; and a second request for a colour
// already made beside a bare texture-cache lookup.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/ColorSprite/ColorSprite.h"
#include "Classes/ColorSprite/PaletteRecolor.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "host/HeadlessGLView.h"

namespace fs = std::filesystem;

namespace {

const int kSide = 1024;
// Shared by the recolouring benchmarks and the cache key in BM_TextureCacheLookup, which have to
// agree on the colour.
const qe::Color3B kTarget(200, 90, 140);

// A grey shaded disc on a transparent ground, as the item art is drawn: 256 grey entries, the
// first one fully transparent.
struct Picture {
    std::string dir;
    std::string path;
    Picture() {
        // A writable array, because mkdtemp replaces the six X's in place with the name it made.
        char pattern[] = "/tmp/quillora-bench-recolour-XXXXXX";
        dir = mkdtemp(pattern);
        path = dir + "/disc.png";
        std::vector<qe::Color4B> palette;
        palette.reserve(256);
        for (int i = 0; i < 256; ++i) palette.emplace_back(i, i, i, i == 0 ? 0 : 255);
        std::vector<uint8_t> indices(size_t(kSide) * kSide);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Puts the centre at (392, 432), since x - 512 + 120 is 0 at x = 392; with a
                // radius of 480 the disc is cut off by the left and top edges.
                double dx = x - kSide / 2.0 + 120, dy = y - kSide / 2.0 + 80;
                double d = std::sqrt(dx * dx + dy * dy);
                // The shade falls linearly from the centre: d = 0 gives index 240, d = 240 gives
                // 140 and d = 480 gives 40. Beyond the radius the index is 0, the transparent
                // entry, so the disc itself never uses it.
                indices[size_t(y) * kSide + x] = d > 480 ? 0 : uint8_t(40 + 200 * (1 - d / 480));
            }
        }
        qe::Image* image = qe::Image::create();
        image->initWithIndexedData(std::move(indices), std::move(palette), kSide, kSide);
        // Every benchmark here works from this file, so without it the whole run ends.
        if (!image->saveToFile(path)) {
            std::fprintf(stderr, "recolour_palette: cannot write the fixture %s\n", path.c_str());
            std::exit(1);
        }
        qe::AutoreleasePool::getInstance().drain();
    }
    // The only instance is the static in picture(), so the directory lasts until the program exits
    // normally.
    ~Picture() { fs::remove_all(dir); }
};

const Picture& picture() {
    static Picture instance;
    return instance;
}

qhost::HeadlessGLView* glView() {
    // Created once and retained, so the pool drains inside the benchmarks leave it alive. A failed
    // creation is remembered as null too, and each caller then skips.
    static qhost::HeadlessGLView* view = [] {
        qhost::HeadlessGLView* v = qhost::HeadlessGLView::create(64, 64);
        if (v) v->retain();
        return v;
    }();
    if (view) view->makeCurrent();
    return view;
}

// Callers test glView() first, and the short-circuit means the sprite is only created with a view
// made current. It is retained to outlive the pool drains in the timed loops.
ColorSprite* probe() {
    static ColorSprite* sprite = [] {
        ColorSprite* s = ColorSprite::createWithFile(picture().path);
        if (s) s->retain();
        return s;
    }();
    return sprite;
}

void BM_DecodeUnchanged(benchmark::State& state) {
    // Fetching the path here builds the fixture before timing starts. The file read stays inside
    // the loop in both decode benchmarks, so it weighs on both alike.
    const std::string& path = picture().path;
    for (auto _ : state) {
        std::vector<uint8_t> bytes;
        qe::FileUtils::getInstance().readFile(path, bytes);
        qe::Image* image = qe::Image::create();
        benchmark::DoNotOptimize(image->initWithImageData(bytes.data(), bytes.size()));
        qe::AutoreleasePool::getInstance().drain();
    }
}

void BM_DecodeRecolouredGrayscalePalette(benchmark::State& state) {
    const std::string& path = picture().path;
    for (auto _ : state) {
        std::vector<uint8_t> bytes;
        qe::FileUtils::getInstance().readFile(path, bytes);
        // Edits the bytes in place before decoding, which is why the file is read again in every
        // iteration: a kept buffer would already hold the recoloured palette.
        rewritePNGPalette(bytes, [](const PNGInfo& info) { replacePaletteGrayscale(info, kTarget, 250, 5); });
        qe::Image* image = qe::Image::create();
        benchmark::DoNotOptimize(image->initWithImageData(bytes.data(), bytes.size()));
        qe::AutoreleasePool::getInstance().drain();
    }
}

void BM_TextureFromFileUnchanged(benchmark::State& state) {
    if (!glView()) return state.SkipWithError("no headless GL context");
    qe::TextureCache& cache = qe::TextureCache::getInstance();
    for (auto _ : state) {
        qe::Texture2D* texture = cache.addImage(picture().path);
        benchmark::DoNotOptimize(texture);
        // Taken out of the cache so that the next addImage has to read, decode and upload again
        // instead of finding the texture by its path.
        cache.removeTexture(texture);
        qe::AutoreleasePool::getInstance().drain();
    }
}

void BM_TextureRecolouredGrayscalePalette(benchmark::State& state) {
    if (!glView() || !probe()) return state.SkipWithError("no headless GL context");
    qe::TextureCache& cache = qe::TextureCache::getInstance();
    for (auto _ : state) {
        qe::Texture2D* texture = probe()->initWithReplacedPLTEGrayscaleColors(picture().path, kTarget, 250, 5);
        benchmark::DoNotOptimize(texture);
        // Without this, every iteration after the first would be the cached request that
        // BM_RecolourRequestCached times.
        cache.removeTexture(texture);
        qe::AutoreleasePool::getInstance().drain();
    }
}

void BM_RecolourRequestCached(benchmark::State& state) {
    if (!glView() || !probe()) return state.SkipWithError("no headless GL context");
    // Makes the coloured texture before timing, as BM_TextureRecolouredGrayscalePalette removes
    // its own; the loop then repeats the request with the same arguments.
    probe()->initWithReplacedPLTEGrayscaleColors(picture().path, kTarget, 250, 5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(probe()->initWithReplacedPLTEGrayscaleColors(picture().path, kTarget, 250, 5));
    }
}

void BM_TextureCacheLookup(benchmark::State& state) {
    if (!glView() || !probe()) return state.SkipWithError("no headless GL context");
    probe()->initWithReplacedPLTEGrayscaleColors(picture().path, kTarget, 250, 5);
    // Built from the same path and colour as the request above, and outside the loop, so that only
    // the lookup is timed and not the making of the key.
    const std::string key = textureKeyForColors(picture().path, {kTarget});
    qe::TextureCache& cache = qe::TextureCache::getInstance();
    for (auto _ : state) benchmark::DoNotOptimize(cache.textureForKey(key));
}

BENCHMARK(BM_DecodeUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeRecolouredGrayscalePalette)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureFromFileUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureRecolouredGrayscalePalette)->Unit(benchmark::kMillisecond);
// These two do no decoding once primed, so they keep the library's default unit, nanoseconds,
// where the others report milliseconds.
BENCHMARK(BM_RecolourRequestCached);
BENCHMARK(BM_TextureCacheLookup);

}  // namespace
