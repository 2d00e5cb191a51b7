// Feeds arbitrary text to the atlas reader: it must refuse or accept, never read outside the
// text, and every accepted region must lie on its page.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/skeleton/Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    if (qe::Atlas* atlas = qe::Atlas::createWithData(text, "", &error)) {
        for (const qe::AtlasRegion& region : atlas->getRegions()) {
            if (region.u < 0 || region.u2 > 1 || region.v < 0 || region.v2 > 1) abort();
        }
    } else if (error.empty()) {
        abort();
    }
    qe::AutoreleasePool::getInstance().drain();
    return 0;
}
