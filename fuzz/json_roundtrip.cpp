// JSON text from outside (services messages, a saved profile) -> engine objects -> text.
// Any input must give null or objects without a crash, and once converted, writing and reading
// again must be stable: the text written from the objects reads back to objects that write the
// same text. Reals of 1e13 and more are left out of that last check: with two decimals they print
// more digits than a double holds, so reading them back may move them by a unit in the last place.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "extensions/JsonHelper/JsonHelper.h"
#include "extensions/JsonHelper/Number.h"

namespace {
constexpr double kExactlyPrintable = 1e13;

bool holdsHugeReal(qe::Ref* object) {
    if (auto* real = qe::as<Number<double>>(object)) return std::fabs(real->getValue()) >= kExactlyPrintable;
    if (auto* dictionary = qe::as<qe::Dictionary>(object)) {
        for (const auto& element : *dictionary)
            if (holdsHugeReal(element.object)) return true;
    } else if (auto* array = qe::as<qe::Array>(object)) {
        for (qe::Ref* element : *array)
            if (holdsHugeReal(element)) return true;
    }
    return false;
}

std::string write(qe::Ref* object) {
    if (auto* dictionary = qe::as<qe::Dictionary>(object)) return DictionaryToJson(dictionary, 2);
    return ArrayToJson(qe::as<qe::Array>(object), 2);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    qe::Ref* first = JsonToObject(text, 2);
    if (first) {
        if (!qe::as<qe::Dictionary>(first) && !qe::as<qe::Array>(first)) std::abort();
        std::string written = write(first);
        qe::Ref* second = JsonToObject(written, 2);
        if (!second) std::abort();
        if (!holdsHugeReal(second) && write(second) != written) std::abort();
    }
    // The typed variants agree with the general one.
    if ((JsonToDictionary(text, 2) != nullptr) + (JsonToArray(text, 2) != nullptr) != (first != nullptr)) std::abort();
    qe::AutoreleasePool::getInstance().drain();
    return 0;
}
