#pragma once
#include <cstddef>

namespace qe {

// Memory for the engine's small and numerous objects: the texts, numbers and containers a JSON
// document becomes (a saved profile is some 16,000 of them, made and freed together). The
// general heap spends more on such a burst than building the objects does (its free lists are
// sorted and merged again whenever a large block is asked for); here each size (in steps of
// 16 bytes, up to kMaxSize) has a plain list of free blocks per thread, so a block is taken and
// given back in a few instructions.
//
// An object is freed on its own, on any thread, as before: its block goes to the list of the
// thread that frees it, and a thread that ends hands its blocks to the other threads. Blocks are
// reused, never handed back to the system, so the pool holds what the most small objects ever
// alive at once took. Larger sizes go to the general heap. Under AddressSanitizer every size
// does, so each object's lifetime stays checked on its own.
class SmallObjectPool {
public:
    static constexpr size_t kMaxSize = 256;

    static void* allocate(size_t size);
    // `size` must be the one `block` was allocated with.
    static void deallocate(void* block, size_t size) noexcept;
    // False when every size goes to the general heap (under AddressSanitizer).
    static bool reusesBlocks();
};

// For the storage of small, numerous containers (a dictionary's handful of entries).
template <typename T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(size_t count) { return static_cast<T*>(SmallObjectPool::allocate(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { SmallObjectPool::deallocate(block, count * sizeof(T)); }
    template <typename U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
    template <typename U>
    bool operator!=(const PoolAllocator<U>&) const {
        return false;
    }
};

}  // namespace qe

// In a class's body: its objects come from the pool. Sized delete is given the size of the
// object's own class through its virtual destructor, so derived classes share it safely. (Not a
// base class: a second base would make every checked downcast of the class take the slow path.)
#define QE_POOL_ALLOCATED                                                                    \
    static void* operator new(size_t size) { return ::qe::SmallObjectPool::allocate(size); } \
    static void operator delete(void* block, size_t size) noexcept { ::qe::SmallObjectPool::deallocate(block, size); }
