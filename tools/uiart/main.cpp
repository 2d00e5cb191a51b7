// ui_art: draws the screen and interface pictures into both resource sets.
//   ui_art --out <Resources dir> [--only <path prefix>]
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tools/art/kit/PngFile.h"
#include "tools/uiart/Picture.h"

namespace {

struct Set {
    const char* name;
    int scale;
};
constexpr Set kSets[] = {{"sd", 1}, {"hd", 2}};

bool render(const uiart::Picture& picture, const Set& set, const std::string& root) {
    artkit::Canvas canvas(uiart::pixels(picture.width, set.scale), uiart::pixels(picture.height, set.scale));
    canvas.setTransform(artkit::Affine::scale(set.scale, set.scale));
    picture.draw(canvas);
    return artkit::writeRgbaPng(root + "/" + set.name + "/" + picture.path, canvas);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
        else if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: ui_art --out <resources dir> [--only <path prefix>]\n");
        return 2;
    }
    uiart::Pictures pictures = uiart::allPictures();
    struct Job {
        const uiart::Picture* picture;
        const Set* set;
    };
    std::vector<Job> jobs;
    for (const auto& picture : pictures)
        if (picture.path.compare(0, only.size(), only) == 0)
            for (const Set& set : kSets) jobs.push_back({&picture, &set});

    // The big pictures dominate, so the jobs are shared out one at a time.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            for (size_t i; (i = next++) < jobs.size();)
                if (!render(*jobs[i].picture, *jobs[i].set, out)) failed = true;
        });
    for (auto& t : threads) t.join();
    return failed ? 1 : 0;
}
