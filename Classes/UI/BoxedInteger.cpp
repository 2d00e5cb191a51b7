/*
 * Tries the two box types in turn by dynamic_cast; a null or foreign object returns false and
 * leaves value untouched.
 */
#include "Classes/UI/BoxedInteger.h"

#include "engine/base/Integer.h"
#include "extensions/JsonHelper/Number.h"

bool boxedIntegerValue(qe::Ref* object, int& value) {
    if (auto* number = dynamic_cast<Number<int>*>(object)) {
        value = number->getValue();
        return true;
    }
    if (auto* integer = dynamic_cast<qe::Integer*>(object)) {
        value = integer->getValue();
        return true;
    }
    return false;
}
