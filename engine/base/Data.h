/*
 * Wraps a byte vector in a reference-counted object that is handed out autoreleased, so whoever
 * wants to keep it has to retain it.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace qe {

// A block of bytes owned by the engine (file contents, encoded images).
class Data : public Ref {
public:
    static Data* create(std::vector<uint8_t> bytes) {
        auto* d = new Data(std::move(bytes));
        d->autorelease();
        return d;
    }
    static Data* create(const void* bytes, size_t size) {
        // The bytes are copied, so the caller's buffer may change or go away afterwards.
        auto* p = static_cast<const uint8_t*>(bytes);
        return create(std::vector<uint8_t>(p, p + size));
    }
    // The pointer is good only while this object lives, and must not be read when the size is 0.
    const uint8_t* getBytes() const { return bytes_.data(); }
    size_t getSize() const { return bytes_.size(); }
    const std::vector<uint8_t>& getVector() const { return bytes_; }

private:
    explicit Data(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::vector<uint8_t> bytes_;
};

}  // namespace qe
