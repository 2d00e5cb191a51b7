#pragma once
#include <atomic>
#include <cstdint>

namespace qe {

// Base of every engine and game object. Lifetime is managed by explicit reference counts:
// create...() answers an autoreleased object (count 1, released when the frame's pool drains),
// containers and owning fields retain what they keep. createOwned...() answers an object the caller
// owns (count 1, not in the pool): for builders that hand it straight to a container and release
// their reference, so a tree built at once goes through the pool only at its root.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

    // A process-unique, never reused id; handy for keys that must not be confused by address reuse.
    // Given on first request: a reader building thousands of objects at once pays no shared
    // counter for ids nobody asks for.
    uint64_t getObjectID() const;

protected:
    Ref();

private:
    unsigned int referenceCount_ = 1;
    mutable std::atomic<uint64_t> objectID_{0};
};

// Sets an owning pointer field: retains the new value before releasing the old one,
// so assigning the object already held is safe and does nothing.
template <class T, class U>
void assignRetained(T*& field, U* value) {
    if (field == value) return;
    if (value) value->retain();
    if (field) field->release();
    field = value;
}

template <class T>
void releaseAndNull(T*& field) {
    if (field) {
        field->release();
        field = nullptr;
    }
}

// Checked downcast used throughout the engine and the game instead of raw dynamic_cast spelling.
template <class T, class U>
T* as(U* object) {
    return dynamic_cast<T*>(object);
}

}  // namespace qe
