/*
 * Collects objects whose release is postponed and releases them in batches when drained.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace qe {

AutoreleasePool& AutoreleasePool::getInstance() {
    // Created on first use and never deleted, so it is still there for static destructors at exit.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    // A destructor may call drain again; the outer loop already picks up whatever is added
    // meanwhile.
    if (draining_) return;
    draining_ = true;
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // Works on a separate batch because a release can add to objects_, which would invalidate
        // an iteration over it.
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
    draining_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace qe
