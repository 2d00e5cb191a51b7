#include "tools/art/kit/GreyPalette.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace artkit {

namespace {

struct Steps {
    int opaqueGrey, edgeGrey, edgeAlpha;
};

// From finest to coarsest; the first that fits in 256 entries wins.
const Steps kSteps[] = {{1, 4, 16}, {1, 8, 32}, {2, 8, 32}, {2, 12, 43}, {3, 16, 43},
                        {4, 16, 64}, {6, 32, 64}, {8, 32, 85}, {16, 64, 128}};

struct Sample {
    int grey, alpha;
};

uint32_t bucketOf(const Sample& s, const Steps& st) {
    if (s.alpha == 0) return 0;  // one fully transparent entry
    if (s.alpha == 255) return 1u << 16 | static_cast<uint32_t>(s.grey / st.opaqueGrey);
    uint32_t a = static_cast<uint32_t>((s.alpha + st.edgeAlpha / 2) / st.edgeAlpha);
    return 2u << 16 | a << 8 | static_cast<uint32_t>(s.grey / st.edgeGrey);
}

}  // namespace

GreyIndexedImage quantizeGrey(const Canvas& canvas) {
    GreyIndexedImage image;
    image.width = canvas.width();
    image.height = canvas.height();
    std::vector<Sample> samples(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Color c = canvas.pixel(x, y);
            int alpha = static_cast<int>(std::lround(std::clamp(c.a, 0.f, 1.f) * 255));
            // Nearly opaque edge pixels count as opaque: it saves entries and no eye can tell.
            if (alpha >= 252) alpha = 255;
            if (alpha <= 1) alpha = 0;
            double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            int grey = static_cast<int>(std::lround(std::clamp(luma, 0.0, 1.0) * 255));
            samples[static_cast<size_t>(y) * image.width + x] = {alpha == 0 ? 0 : grey, alpha};
        }
    }
    const Steps* chosen = &kSteps[std::size(kSteps) - 1];
    for (const Steps& st : kSteps) {
        std::map<uint32_t, int> seen;
        for (const Sample& s : samples) {
            seen.emplace(bucketOf(s, st), 0);
            if (seen.size() > 256) break;
        }
        if (seen.size() <= 256) {
            chosen = &st;
            break;
        }
    }
    // Each entry is the mean of the samples in its bucket.
    struct Sum {
        double grey = 0, alpha = 0;
        long count = 0;
    };
    std::map<uint32_t, Sum> sums;
    for (const Sample& s : samples) {
        Sum& sum = sums[bucketOf(s, *chosen)];
        sum.grey += s.grey;
        sum.alpha += s.alpha;
        sum.count++;
    }
    std::vector<std::pair<uint32_t, GreyEntry>> entries;
    for (const auto& [key, sum] : sums) {
        auto grey = static_cast<uint8_t>(std::lround(sum.grey / sum.count));
        auto alpha = static_cast<uint8_t>(std::lround(sum.alpha / sum.count));
        if (key == 0) grey = 0, alpha = 0;
        if ((key >> 16) == 1) alpha = 255;
        entries.push_back({key, {grey, alpha}});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& l, const auto& r) { return (l.second.alpha < 255) > (r.second.alpha < 255); });
    std::map<uint32_t, uint8_t> indexOf;
    for (size_t i = 0; i < entries.size(); ++i) {
        indexOf[entries[i].first] = static_cast<uint8_t>(i);
        image.palette.push_back(entries[i].second);
    }
    image.indices.reserve(samples.size());
    for (const Sample& s : samples) image.indices.push_back(indexOf[bucketOf(s, *chosen)]);
    return image;
}

}  // namespace artkit
