#pragma once
#include <sstream>

#include "engine/base/Ref.h"
#include "engine/base/SmallObjectPool.h"
#include "engine/base/String.h"

// Boxed numbers for the engine's containers and notifications. The engine's own qe::Integer
// only holds an int; JSON documents and the metadata store also need reals, 64-bit and
// unsigned values, and the exact C++ type decides how a value is written back to JSON.
template <typename T>
class Number final : public qe::Ref {
public:
    QE_POOL_ALLOCATED

    static Number* numberWithValue(T value) {
        auto* number = new Number(value);
        number->autorelease();
        return number;
    }
    static Number* createOwned(T value) { return new Number(value); }

    virtual T getValue() const { return value_; }

    // The stream's default formatting: integers in decimal, reals with six significant digits.
    qe::String* stringValue() const {
        std::ostringstream out;
        out << value_;
        return qe::String::create(out.str());
    }

private:
    explicit Number(T value) : value_(value) {}
    T value_;
};

// One definition of each box (vtable and type info) lives in the game library, so checked
// downcasts agree across the library, the host and the tests.
extern template class Number<int>;
extern template class Number<unsigned int>;
extern template class Number<long long>;
extern template class Number<unsigned long long>;
extern template class Number<short>;
extern template class Number<long>;
extern template class Number<float>;
extern template class Number<double>;
extern template class Number<bool>;
