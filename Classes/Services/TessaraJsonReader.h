#pragma once
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace qe {
class Ref;
}

// Reads the members of a services message, parsed with the JSON helpers. The SDK's texts come
// from outside the game, so every reader copes with a missing member or one of the wrong kind:
// text and nested values read as null, numbers as 0 and bools as false.
namespace TessaraJsonReader {

// A member of any kind; null when missing (or when `object` is null).
qe::Ref* member(const qe::Dictionary* object, const char* key);

// Every services text is parsed here, through the JSON helpers.
// `json` as parsed when it is a JSON object or array, otherwise null (autoreleased).
qe::Ref* parse(const char* json);
qe::Dictionary* parseObject(const char* json);
qe::Array* parseArray(const char* json);

// A string member as an engine string; null when missing or not a string.
qe::String* text(const qe::Dictionary* object, const char* key);
// A string member's own text, for members that hold JSON; null when missing or not a string.
const char* jsonText(const qe::Dictionary* object, const char* key);
// A member holding JSON text: its object or array as parsed, null otherwise.
qe::Ref* jsonInText(const qe::Dictionary* object, const char* key);
// The same, kept only when it is an object.
qe::Dictionary* dictionaryInText(const qe::Dictionary* object, const char* key);

// Numeric members (any number kind; true and false count as 1 and 0). Reals are cut towards zero
// and values beyond the target type are held at its limits.
int integer(const qe::Dictionary* object, const char* key);
long long integer64(const qe::Dictionary* object, const char* key);
// Booleans, or numbers (non-zero is true).
bool boolean(const qe::Dictionary* object, const char* key);
bool has(const qe::Dictionary* object, const char* key);

// A member whose text holds a decimal integer ("1357000000"), or a plain number; 0 otherwise.
long long decimalText(const qe::Dictionary* object, const char* key);

// A member holding the JSON of message class T, built with T::createWithJson.
template <class T>
T* nested(const qe::Dictionary* object, const char* key) {
    const char* json = jsonText(object, key);
    return json ? T::createWithJson(json) : nullptr;
}

// One message of class T per string element of `texts` (each element is the JSON of one
// message); other elements are skipped. An empty array (autoreleased) when `texts` is null.
template <class T>
qe::Array* messagesFromTexts(const qe::Array* texts) {
    qe::Array* messages = qe::Array::create();
    if (!texts) return messages;
    for (qe::Ref* element : *texts) {
        auto* json = qe::as<qe::String>(element);
        if (!json) continue;
        if (T* message = T::createWithJson(json->getCString())) messages->addObject(message);
    }
    return messages;
}

}  // namespace TessaraJsonReader
