/*
 * Implements an ordered list in which every entry holds one reference: adding retains, removing
 * releases, and reordering does neither. Null objects are not stored, and out-of-range indexes are
 * ignored, except that insertObject clamps them. Removal takes the entry out before releasing it,
 * because the release may run a destructor that comes back to this list.
 */
#include "engine/base/Array.h"

#include <algorithm>

namespace qe {

Array* Array::create() {
    auto* a = new Array();
    a->autorelease();
    return a;
}

Array* Array::createWithCapacity(size_t capacity) {
    Array* a = createOwned(capacity);
    a->autorelease();
    return a;
}

// Not autoreleased, unlike the other two creators, so the caller owns the new array and has to
// release it.
Array* Array::createOwned(size_t capacity) {
    auto* a = new Array();
    a->objects_.reserve(capacity);
    return a;
}

Array::~Array() { removeAllObjects(); }

size_t Array::indexOfObject(const Ref* object) const {
    // Compares addresses, so an equal but separate object is not found.
    auto it = std::find(objects_.begin(), objects_.end(), object);
    return it == objects_.end() ? npos : static_cast<size_t>(it - objects_.begin());
}

void Array::addObject(Ref* object) {
    if (!object) return;
    object->retain();
    objects_.push_back(object);
}

void Array::addObjectsFromArray(const Array* other) {
    if (!other) return;
    for (Ref* o : other->objects_) addObject(o);
}

void Array::insertObject(Ref* object, size_t index) {
    if (!object) return;
    object->retain();
    // An index past the end appends: 9 in a list of three becomes 3.
    index = std::min(index, objects_.size());
    objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(index), object);
}

void Array::replaceObjectAtIndex(size_t index, Ref* object) {
    if (!object || index >= objects_.size()) return;
    // Retaining first matters when the new object is the one already stored: releasing first could
    // destroy it.
    object->retain();
    objects_[index]->release();
    objects_[index] = object;
}

void Array::exchangeObjectAtIndex(size_t a, size_t b) {
    if (a < objects_.size() && b < objects_.size()) std::swap(objects_[a], objects_[b]);
}

void Array::removeObject(Ref* object) {
    size_t index = indexOfObject(object);
    if (index != npos) removeObjectAtIndex(index);
}

void Array::removeObjectAtIndex(size_t index) {
    if (index >= objects_.size()) return;
    Ref* object = objects_[index];
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();
}

void Array::fastRemoveObject(Ref* object) {
    size_t index = indexOfObject(object);
    if (index != npos) fastRemoveObjectAtIndex(index);
}

void Array::fastRemoveObjectAtIndex(size_t index) {
    if (index >= objects_.size()) return;
    Ref* object = objects_[index];
    // Removing index 1 from A, B, C, D gives A, D, C without shifting the rest. For the last
    // element this assigns it to itself, and pop_back then drops it.
    objects_[index] = objects_.back();
    objects_.pop_back();
    object->release();
}

void Array::removeLastObject() {
    if (!objects_.empty()) removeObjectAtIndex(objects_.size() - 1);
}

void Array::removeAllObjects() {
    // Release after clearing so destructors that look at this array see it consistent.
    std::vector<Ref*> old;
    // The swap also keeps the loop below valid if a destructor adds to this array, since additions
    // go into objects_ and not into old.
    old.swap(objects_);
    for (Ref* o : old) o->release();
}

void Array::reverseObjects() { std::reverse(objects_.begin(), objects_.end()); }

}  // namespace qe
