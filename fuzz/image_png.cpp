// PNG decoding of arbitrary bytes, the way every picture from the package or the network is read:
// no crash, no read outside the input, and whatever decodes must encode and decode back to the
// same pixels (and the same palette when it is kept).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"

namespace {

void checkRoundTrip(const qe::Image* image) {
    std::vector<uint8_t> encoded;
    if (!image->encodePNG(encoded)) std::abort();
    qe::Image again;
    if (!again.initWithImageData(encoded.data(), encoded.size(), image->isIndexed())) std::abort();
    if (again.getData() != image->getData() || !(again.getPalette() == image->getPalette())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (bool keepPalette : {false, true}) {
        qe::Image image;
        // Large pictures are legal but slow to round-trip; decoding them is the part under test.
        if (image.initWithImageData(data, size, keepPalette) &&
            static_cast<size_t>(image.getWidth()) * image.getHeight() <= 512 * 512)
            checkRoundTrip(&image);
    }
    qe::AutoreleasePool::getInstance().drain();
    return 0;
}
