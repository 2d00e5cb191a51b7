#include "engine/base/Ref.h"

#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/base/AutoreleasePool.h"

namespace qe {

namespace {
std::atomic<uint64_t> nextObjectID{1};
}

Ref::Ref() : objectID_(nextObjectID++) {}

Ref::~Ref() = default;

void Ref::retain() {
    if (referenceCount_ == 0) {
        std::fprintf(stderr, "Ref::retain on a destroyed object\n");
        std::abort();
    }
    ++referenceCount_;
}

void Ref::release() {
    if (referenceCount_ == 0) {
        std::fprintf(stderr, "Ref::release on a destroyed object\n");
        std::abort();
    }
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

}  // namespace qe
