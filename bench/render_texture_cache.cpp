// A texture-cache hit beside a lookup of the same key in a plain std::unordered_map: by the key
// the cache stores (the full path), and by the resource name a sprite is created with, which the
// cache must first resolve to that path.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "host/HeadlessGLView.h"

namespace {

struct CacheScratch {
    std::string root;
    std::string fullPath;
    qhost::HeadlessGLView* view = nullptr;
    CacheScratch() {
        char pattern[] = "/tmp/quillora-bench-tex-XXXXXX";
        root = mkdtemp(pattern);
        std::filesystem::create_directories(root + "/sd/item");
        qe::FileUtils::getInstance().setResourceRoot(root);
        qe::FileUtils::getInstance().setResourceDirectory("sd");
        fullPath = root + "/sd/item/top_1.png";
        if (!qe::Image::createWithRawData(std::vector<uint8_t>(16 * 16 * 4, 90), 16, 16)->saveToFile(fullPath)) {
            std::fprintf(stderr, "render_texture_cache: cannot write the fixture %s\n", fullPath.c_str());
            std::exit(1);
        }
        view = qhost::HeadlessGLView::create(16, 16);
        if (view) {
            view->retain();
            view->makeCurrent();
            qe::TextureCache& cache = qe::TextureCache::getInstance();
            cache.addImage("item/top_1.png");
            // About as many textures as the game keeps, under keys like the real ones.
            for (int i = 0; i < 200; ++i)
                cache.addImage(qe::Image::createWithRawData(std::vector<uint8_t>(4, 90), 1, 1), otherKey(i));
        }
    }
    ~CacheScratch() { std::filesystem::remove_all(root); }
    std::string otherKey(int i) const { return root + "/sd/item/other_" + std::to_string(i) + ".png"; }
};

CacheScratch& scratch() {
    static CacheScratch instance;
    return instance;
}

void BM_MapLookup(benchmark::State& state) {
    std::unordered_map<std::string, int*> map;
    static int value = 1;
    for (int i = 0; i < 200; ++i) map.emplace(scratch().otherKey(i), nullptr);
    map.emplace(scratch().fullPath, &value);
    for (auto _ : state) benchmark::DoNotOptimize(map.find(scratch().fullPath)->second);
}
BENCHMARK(BM_MapLookup);

void BM_TextureCacheHitByFullPath(benchmark::State& state) {
    if (!scratch().view) return state.SkipWithError("no headless GL context");
    qe::TextureCache& cache = qe::TextureCache::getInstance();
    for (auto _ : state) benchmark::DoNotOptimize(cache.textureForKey(scratch().fullPath));
}
BENCHMARK(BM_TextureCacheHitByFullPath);

void BM_TextureCacheHitByResourceName(benchmark::State& state) {
    if (!scratch().view) return state.SkipWithError("no headless GL context");
    qe::TextureCache& cache = qe::TextureCache::getInstance();
    for (auto _ : state) benchmark::DoNotOptimize(cache.addImage("item/top_1.png"));
}
BENCHMARK(BM_TextureCacheHitByResourceName);

}  // namespace
