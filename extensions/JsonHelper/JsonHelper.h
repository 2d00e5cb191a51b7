#pragma once
#include <string>

#include <rapidjson/document.h>

namespace qe {
class Array;
class Dictionary;
class Ref;
}  // namespace qe

// Conversions between JSON text and the engine's containers. JSON values become engine strings,
// `Boolean`s and `Number<T>` boxes (the narrowest of int, long long, unsigned int, unsigned long
// long; reals as double); nulls are left out. Reals are written with `precision` decimals
// (the game always uses 2). Invalid or absurdly nested text gives null, never a crash.

// A dictionary for a JSON object, an array for a JSON array, otherwise null. Autoreleased.
qe::Ref* JsonToObject(const char* text, int precision = 2);
qe::Ref* JsonToObject(const std::string& text, int precision = 2);
qe::Dictionary* JsonToDictionary(const char* text, int precision = 2);
qe::Dictionary* JsonToDictionary(const std::string& text, int precision = 2);
qe::Array* JsonToArray(const char* text, int precision = 2);
qe::Array* JsonToArray(const std::string& text, int precision = 2);

// Compact JSON text; "{}" / "[]" for a null or empty container.
std::string DictionaryToJson(const qe::Dictionary* dictionary, int precision = 2);
std::string ArrayToJson(const qe::Array* array, int precision = 2);

// Fill a JSON object / array value from an engine container, in the container's order.
// `depth` counts the containers above; callers start at 0.
void getDictionaryValue(rapidjson::Document& document, rapidjson::Value& value, const qe::Dictionary* dictionary,
                        int depth = 0);
void getArrayValue(rapidjson::Document& document, rapidjson::Value& value, const qe::Array* array, int depth = 0);

// Deeper documents are refused: no real data nests this far, and it bounds the recursion.
constexpr int kJsonMaxDepth = 256;
