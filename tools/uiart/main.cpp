// ui_art: draws the screen and interface pictures into both resource sets.
//   ui_art --catalogue <content/catalogue> --out <Resources dir> [--only <path prefix>]
//   ui_art --catalogue <content/catalogue> --sheet <file.png> [--only <path prefix>]
// (--sheet lays every picture out at "hd" size on one review sheet)
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "tools/art/kit/PngFile.h"
#include "tools/uiart/Picture.h"

namespace {

// The scale sets both the canvas size and the drawing transform, so a picture keeps its own units
// and fills either size. The name becomes a directory under the output root.
struct Set {
    const char* name;
    int scale;
};
constexpr Set kSets[] = {{"sd", 1}, {"hd", 2}};

// Runs on several threads at once in main. Each call has its own canvas, but the picture is
// shared, so its draw must not change common state without locking.
bool render(const uiart::Picture& picture, const Set& set, const std::string& root) {
    artkit::Canvas canvas(uiart::pixels(picture.width, set.scale), uiart::pixels(picture.height, set.scale));
    canvas.setTransform(artkit::Affine::scale(set.scale, set.scale));
    picture.draw(canvas);
    return artkit::writeRgbaPng(root + "/" + set.name + "/" + picture.path, canvas);
}

// Lays the pictures out in rows on a pale checker, so that a reviewer sees them all at once.
bool writeSheet(const std::vector<const uiart::Picture*>& pictures, const std::string& file) {
    const int scale = 2, width = 1400, gap = 12;
    struct Placed {
        const uiart::Picture* picture;
        int x, y;
    };
    std::vector<Placed> placed;
    int x = gap, y = gap, rowHeight = 0;
    for (const auto* picture : pictures) {
        int w = uiart::pixels(picture->width, scale), h = uiart::pixels(picture->height, scale);
        // The second test stops a picture too wide for the sheet from wrapping away from an empty
        // row. With two pictures 700 pixels wide, the first sits at x 12 and moves x to 724; 724 +
        // 700 + 12 exceeds 1400, so the second starts a new row.
        if (x + w + gap > width && x > gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed.push_back({picture, x, y});
        x += w + gap;
        rowHeight = std::max(rowHeight, h);
    }
    // The loop adds a row's height to y only on wrapping, so the last row is added here. With no
    // pictures the sheet is 12 + 0 + 12 = 24 pixels high.
    artkit::Canvas sheet(width, y + rowHeight + gap);
    for (int ty = 0; ty < sheet.height(); ty += 16)
        for (int tx = 0; tx < width; tx += 16)
            sheet.fill(artkit::Path().rect(tx, ty, 16, 16), artkit::Color::grey(((tx + ty) / 16) % 2 ? 235 : 200));
    for (const auto& p : placed) {
        // A canvas per picture lets it draw from its own origin before being placed on the sheet.
        artkit::Canvas canvas(uiart::pixels(p.picture->width, scale), uiart::pixels(p.picture->height, scale));
        canvas.setTransform(artkit::Affine::scale(scale, scale));
        p.picture->draw(canvas);
        sheet.draw(canvas, p.x, p.y);
    }
    return artkit::writeRgbaPng(file, sheet);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, only, sheet, catalogue;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0)
            out = argv[i + 1];
        else if (std::strcmp(argv[i], "--only") == 0)
            only = argv[i + 1];
        else if (std::strcmp(argv[i], "--sheet") == 0)
            sheet = argv[i + 1];
        else if (std::strcmp(argv[i], "--catalogue") == 0)
            catalogue = argv[i + 1];
    }
    // The two emptiness tests are equal when both or neither of --out and --sheet are given, so
    // exactly one is required.
    if (out.empty() == sheet.empty() || catalogue.empty()) {
        std::fprintf(
            stderr,
            "usage: ui_art --catalogue <dir> (--out <resources dir> | --sheet <file.png>) [--only <path prefix>]\n");
        return 2;
    }
    uiart::Pictures pictures;
    try {
        pictures = uiart::allPictures(catalogue);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ui_art: %s\n", e.what());
        return 1;
    }
    if (!sheet.empty()) {
        std::vector<const uiart::Picture*> chosen;
        // An empty prefix compares zero characters and so selects every picture. The stored
        // pointers need the pictures container to stay unchanged.
        for (const auto& picture : pictures)
            if (picture.path.compare(0, only.size(), only) == 0) chosen.push_back(&picture);
        return writeSheet(chosen, sheet) ? 0 : 1;
    }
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
    // hardware_concurrency may return 0 when the count is unknown.
    unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            // The atomic increment gives each index to one worker. With 6 jobs and 4 workers,
            // indexes 0 to 5 are drawn and each worker stops on its first index past 5, leaving
            // next at 10.
            for (size_t i; (i = next++) < jobs.size();)
                if (!render(*jobs[i].picture, *jobs[i].set, out)) failed = true;
        });
    // The threads use main's locals by reference, so they must finish before it returns. A failed
    // write doesn't stop the other jobs; it only changes the exit code.
    for (auto& t : threads) t.join();
    return failed ? 1 : 0;
}
