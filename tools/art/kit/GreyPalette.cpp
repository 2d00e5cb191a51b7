/*
 * Maps the canvas to (grey, alpha) samples, groups them into buckets, and makes each occupied
 * bucket one palette entry. The bucket widths come from trying the step table until the number of
 * occupied buckets fits in 256. The chosen steps then serve both for averaging the samples and for
 * writing the indices; the two passes must use the same steps, or pixels would point at the wrong
 * entries.
 */
#include "tools/art/kit/GreyPalette.h"

#include <algorithm>
#include <cmath>

namespace artkit {

namespace {

// Bucket widths on the 0..255 scale: grey for opaque pixels, then grey and alpha for partly
// transparent ones.
struct Steps {
    int opaqueGrey, edgeGrey, edgeAlpha;
};

// From finest to coarsest; the first that fits in 256 entries wins.
const Steps kSteps[] = {{1, 4, 16},  {1, 8, 32},  {2, 8, 32},  {2, 12, 43},  {3, 16, 43},
                        {4, 16, 64}, {6, 32, 64}, {8, 32, 85}, {16, 64, 128}};

struct Sample {
    int grey, alpha;
};

// Compact bucket keys: 0 transparent, 1 + grey step for opaque pixels, then partly transparent
// ones by (alpha step, grey step). Every step table above keeps them below kKeySpace.
constexpr uint32_t kKeySpace = 2048;
// With steps {2, 8, 32}, an opaque grey 90 gets 1 + 45 = 46; the same grey at alpha 100 gets a =
// 116 / 32 = 3 and key 257 + 3 * 64 + 11 = 460. The factor 64 leaves room for the finest edge
// step, where 255 / 4 = 63.
uint32_t bucketOf(const Sample& s, const Steps& st) {
    if (s.alpha == 0) return 0;
    if (s.alpha == 255) return 1 + static_cast<uint32_t>(s.grey / st.opaqueGrey);
    uint32_t a = static_cast<uint32_t>((s.alpha + st.edgeAlpha / 2) / st.edgeAlpha);
    return 257 + a * 64 + static_cast<uint32_t>(s.grey / st.edgeGrey);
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
            // The faintest pixels join the single transparent entry instead of taking buckets of
            // their own.
            if (alpha <= 1) alpha = 0;
            double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            int grey = static_cast<int>(std::lround(std::clamp(luma, 0.0, 1.0) * 255));
            samples[static_cast<size_t>(y) * image.width + x] = {alpha == 0 ? 0 : grey, alpha};
        }
    }
    const size_t keySpace = kKeySpace;
    std::vector<int> seen(keySpace);
    const Steps* chosen = &kSteps[std::size(kSteps) - 1];
    for (const Steps& st : kSteps) {
        std::fill(seen.begin(), seen.end(), 0);
        size_t distinct = 0;
        for (const Sample& s : samples) {
            int& mark = seen[bucketOf(s, st)];
            if (!mark) {
                mark = 1;
                // The 257th bucket already rules this step out, so the rest of the samples need no
                // look.
                if (++distinct > 256) break;
            }
        }
        if (distinct <= 256) {
            chosen = &st;
            break;
        }
    }
    // Each entry is the mean of the samples in its bucket.
    struct Sum {
        double grey = 0, alpha = 0;
        long count = 0;
    };
    std::vector<Sum> sums(keySpace);
    std::vector<uint32_t> keys;
    for (const Sample& s : samples) {
        uint32_t key = bucketOf(s, *chosen);
        Sum& sum = sums[key];
        // A zero count marks the first sample of a bucket, so each key is listed once.
        if (sum.count == 0) keys.push_back(key);
        sum.grey += s.grey;
        sum.alpha += s.alpha;
        sum.count++;
    }
    std::sort(keys.begin(), keys.end());
    std::vector<std::pair<uint32_t, GreyEntry>> entries;
    for (uint32_t key : keys) {
        const Sum& sum = sums[key];
        auto grey = static_cast<uint8_t>(std::lround(sum.grey / sum.count));
        auto alpha = static_cast<uint8_t>(std::lround(sum.alpha / sum.count));
        if (key == 0) grey = 0, alpha = 0;
        if (key >= 1 && key < 257) alpha = 255;
        entries.push_back({key, {grey, alpha}});
    }
    // Puts entries with alpha below 255 first, as GreyIndexedImage promises; being stable, the
    // sort keeps key order within both groups.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& l, const auto& r) { return (l.second.alpha < 255) > (r.second.alpha < 255); });
    std::vector<uint8_t> indexOf(keySpace);
    for (size_t i = 0; i < entries.size(); ++i) {
        // At most 256 entries exist by now, so the position fits in a byte.
        indexOf[entries[i].first] = static_cast<uint8_t>(i);
        image.palette.push_back(entries[i].second);
    }
    image.indices.reserve(samples.size());
    for (const Sample& s : samples) image.indices.push_back(indexOf[bucketOf(s, *chosen)]);
    return image;
}

}  // namespace artkit
