/*
 * Looks up members of parsed JSON and converts them to the type the caller wants. Texts and nested
 * JSON go through member() and a checked cast, so a wrong kind ends as null. Numbers go through
 * readNumber(), which widens whatever class the parser chose to long long; integer() then narrows
 * that result. No state is kept between calls.
 */
#include "Classes/Services/TessaraJsonReader.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "engine/base/Integer.h"
#include "extensions/JsonHelper/Boolean.h"
#include "extensions/JsonHelper/JsonHelper.h"
#include "extensions/JsonHelper/Number.h"

namespace TessaraJsonReader {

namespace {

// Matches one exact Number class and leaves `out` alone on a mismatch, so calls for several types
// can be chained.
template <class T>
bool readIntegral(const qe::Ref* value, long long& out) {
    if (auto* number = dynamic_cast<const Number<T>*>(value)) {
        const T v = number->getValue();
        if constexpr (std::is_unsigned_v<T>) {
            // An unsigned value can exceed the signed range: 18446744073709551615 is held at
            // 9223372036854775807 and does not turn negative.
            out = v > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                      ? std::numeric_limits<long long>::max()
                      : static_cast<long long>(v);
        } else {
            out = static_cast<long long>(v);
        }
        return true;
    }
    return false;
}

// Casting a real outside the target range is undefined, so the limits are tested first: 1e19 gives
// the maximum, -3.7 gives -3.
template <class T>
bool readReal(const qe::Ref* value, long long& out) {
    if (auto* number = dynamic_cast<const Number<T>*>(value)) {
        const double v = number->getValue();
        // NaN fails both range comparisons below and would reach the cast.
        if (std::isnan(v)) {
            out = 0;
        } else if (v >= 9.2233720368547758e18) {
            out = std::numeric_limits<long long>::max();
        } else if (v <= -9.2233720368547758e18) {
            out = std::numeric_limits<long long>::min();
        } else {
            out = static_cast<long long>(v);
        }
        return true;
    }
    return false;
}

bool readNumber(const qe::Ref* value, long long& out) {
    if (!value) return false;
    if (auto* flag = dynamic_cast<const Boolean*>(value)) {
        out = flag->getBoolean() ? 1 : 0;
        return true;
    }
    if (auto* flag = dynamic_cast<const Number<bool>*>(value)) {
        out = flag->getValue() ? 1 : 0;
        return true;
    }
    if (auto* boxed = dynamic_cast<const qe::Integer*>(value)) {
        out = boxed->getValue();
        return true;
    }
    // Each Number<T> is a separate class, so every type needs its own try; the first match ends
    // the chain.
    return readIntegral<int>(value, out) || readIntegral<long long>(value, out) ||
           readIntegral<unsigned int>(value, out) || readIntegral<unsigned long long>(value, out) ||
           readIntegral<short>(value, out) || readIntegral<long>(value, out) || readReal<double>(value, out) ||
           readReal<float>(value, out);
}

// Tests reals before they are cut to integers. NaN counts as non-zero here, so boolean() gives
// true where integer() gives 0.
bool isNonZeroReal(const qe::Ref* value) {
    if (auto* real = dynamic_cast<const Number<double>*>(value)) return real->getValue() != 0;
    if (auto* real = dynamic_cast<const Number<float>*>(value)) return real->getValue() != 0;
    return false;
}

}  // namespace

qe::Ref* member(const qe::Dictionary* object, const char* key) {
    return object && key ? object->objectForKey(std::string(key)) : nullptr;
}

qe::Ref* parse(const char* json) { return json ? JsonToObject(json) : nullptr; }

qe::Dictionary* parseObject(const char* json) { return qe::as<qe::Dictionary>(parse(json)); }

qe::Array* parseArray(const char* json) { return qe::as<qe::Array>(parse(json)); }

qe::String* text(const qe::Dictionary* object, const char* key) { return qe::as<qe::String>(member(object, key)); }

// The pointer comes from the string inside the dictionary, so do not keep it longer than that
// object.
const char* jsonText(const qe::Dictionary* object, const char* key) {
    qe::String* value = text(object, key);
    return value ? value->getCString() : nullptr;
}

qe::Ref* jsonInText(const qe::Dictionary* object, const char* key) { return parse(jsonText(object, key)); }

qe::Dictionary* dictionaryInText(const qe::Dictionary* object, const char* key) {
    return qe::as<qe::Dictionary>(jsonInText(object, key));
}

long long integer64(const qe::Dictionary* object, const char* key) {
    long long value = 0;
    return readNumber(member(object, key), value) ? value : 0;
}

// Narrows by clamping: 3000000000 becomes 2147483647.
int integer(const qe::Dictionary* object, const char* key) {
    const long long value = integer64(object, key);
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

bool boolean(const qe::Dictionary* object, const char* key) {
    qe::Ref* value = member(object, key);
    long long number = 0;
    // 0.5 is not zero, though it cuts to 0.
    return isNonZeroReal(value) || (readNumber(value, number) && number != 0);
}

bool has(const qe::Dictionary* object, const char* key) { return member(object, key) != nullptr; }

long long decimalText(const qe::Dictionary* object, const char* key) {
    const char* digits = jsonText(object, key);
    if (!digits) return integer64(object, key);
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // spoil a good value.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(digits, &end, 10);
    // Text without leading digits or out of range gives 0, not a limit; "12abc" still gives 12.
    if (end == digits || errno == ERANGE) return 0;
    return value;
}

}  // namespace TessaraJsonReader
