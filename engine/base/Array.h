#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/SmallObjectPool.h"

namespace qe {

// Ordered list of retained objects.
class Array final : public Ref {
public:
    QE_POOL_ALLOCATED

    static constexpr size_t npos = static_cast<size_t>(-1);

    static Array* create();
    static Array* createWithCapacity(size_t capacity);
    static Array* createOwned(size_t capacity);
    ~Array() override;

    size_t count() const { return objects_.size(); }
    bool empty() const { return objects_.empty(); }
    Ref* objectAtIndex(size_t index) const { return index < objects_.size() ? objects_[index] : nullptr; }
    Ref* lastObject() const { return objects_.empty() ? nullptr : objects_.back(); }
    size_t indexOfObject(const Ref* object) const;
    bool containsObject(const Ref* object) const { return indexOfObject(object) != npos; }

    void addObject(Ref* object);
    void addObjectsFromArray(const Array* other);
    void insertObject(Ref* object, size_t index);
    void replaceObjectAtIndex(size_t index, Ref* object);
    void exchangeObjectAtIndex(size_t a, size_t b);
    // Removes the first occurrence; does nothing when absent.
    void removeObject(Ref* object);
    void removeObjectAtIndex(size_t index);
    // Fast removal: the last element takes the removed element's place (order not kept).
    void fastRemoveObject(Ref* object);
    void fastRemoveObjectAtIndex(size_t index);
    void removeLastObject();
    void removeAllObjects();
    void reverseObjects();
    // Reorders the objects in place (stable); nothing is retained or released.
    template <class Compare>
    void sortObjects(Compare compare) {
        std::stable_sort(objects_.begin(), objects_.end(), compare);
    }

    std::vector<Ref*>::const_iterator begin() const { return objects_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return objects_.end(); }
    const std::vector<Ref*>& data() const { return objects_; }

private:
    Array() = default;
    std::vector<Ref*> objects_;
};

}  // namespace qe
