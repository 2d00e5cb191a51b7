/*
 * Implements the reference count and the id given on request. The release that brings the count to
 * 0 deletes the object, so a retain or release made from its destructor finds 0 and aborts.
 */
#include "engine/base/Ref.h"

#include <atomic>
#include <cassert>
#include <cstdlib>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace qe {

namespace {
// Starts at 1 since 0 marks an object without an id.
std::atomic<uint64_t> nextObjectID{1};
}

Ref::Ref() = default;

uint64_t Ref::getObjectID() const {
    uint64_t id = objectID_.load(std::memory_order_relaxed);
    if (id != 0) return id;
    // If two threads draw 7 and 8 and 7 is stored first, the failed exchange loads 7 into `id` and
    // 8 goes unused.
    uint64_t fresh = nextObjectID.fetch_add(1, std::memory_order_relaxed);
    // Another thread may have asked at the same moment: the first id given stays.
    return objectID_.compare_exchange_strong(id, fresh, std::memory_order_relaxed) ? fresh : id;
}

Ref::~Ref() = default;

void Ref::retain() {
    if (referenceCount_ == 0) {
        logError("Ref::retain on a destroyed object");
        std::abort();
    }
    ++referenceCount_;
}

void Ref::release() {
    if (referenceCount_ == 0) {
        logError("Ref::release on a destroyed object");
        std::abort();
    }
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

}  // namespace qe
