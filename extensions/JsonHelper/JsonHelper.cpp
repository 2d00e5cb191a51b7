#include "extensions/JsonHelper/JsonHelper.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include <rapidjson/stringbuffer.h>

#include "engine/base/Array.h"
#include "engine/base/Data.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/SoftAssert.h"
#include "engine/base/String.h"
#include "extensions/JsonHelper/Boolean.h"
#include "extensions/JsonHelper/Number.h"
#include "extensions/JsonHelper/PrecisionWriter.h"

namespace {

// Iterative (no recursion on hostile nesting) and correctly rounded, so that writing a parsed
// real with some precision and parsing it again is stable.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag;

// The containers of a document, counted without recursion.
bool isWithinDepth(const rapidjson::Value& root) {
    std::vector<std::pair<const rapidjson::Value*, int>> pending{{&root, 1}};
    while (!pending.empty()) {
        auto [value, depth] = pending.back();
        pending.pop_back();
        if (depth > kJsonMaxDepth) return false;
        if (value->IsObject()) {
            for (auto& member : value->GetObject())
                if (member.value.IsObject() || member.value.IsArray()) pending.push_back({&member.value, depth + 1});
        } else if (value->IsArray()) {
            for (auto& element : value->GetArray())
                if (element.IsObject() || element.IsArray()) pending.push_back({&element, depth + 1});
        }
    }
    return true;
}

template <typename Value>
std::string writeJson(const Value& value, int precision) {
    rapidjson::StringBuffer buffer;
    PrecisionWriter<rapidjson::StringBuffer> writer(buffer, precision);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// A nested container reaches the result as if it had been written with the call's precision and
// read again with precision 2 (so its reals are rounded, as the saved profile always was).
// Writing and reading at precision 2 a second time changes nothing, so a subtree needs the round
// trip once at the call's precision and, when that is not 2, once more at 2.
enum class Rounding { Root, OnceMoreAt2, Settled };

qe::Ref* convertContainer(const rapidjson::Value& value, int precision, Rounding rounding);

qe::Ref* convertValue(const rapidjson::Value& value, int precision, Rounding rounding) {
    if (value.IsBool()) return Boolean::createWithBool(value.GetBool());
    if (value.IsString()) return qe::String::create(std::string(value.GetString(), value.GetStringLength()));
    if (value.IsNumber()) {
        if (value.IsDouble()) {
            // The library reads a few edge numbers (1e-324, 1.8e308) as NaN or infinity; such a
            // value cannot be stored or written back, so it is left out like a null.
            double real = value.GetDouble();
            return std::isfinite(real) ? Number<double>::numberWithValue(real) : nullptr;
        }
        if (value.IsInt()) return Number<int>::numberWithValue(value.GetInt());
        if (value.IsInt64()) return Number<long long>::numberWithValue(value.GetInt64());
        if (value.IsUint()) return Number<unsigned int>::numberWithValue(value.GetUint());
        return Number<unsigned long long>::numberWithValue(value.GetUint64());
    }
    if (!value.IsObject() && !value.IsArray()) return nullptr;
    if (rounding == Rounding::Settled) return convertContainer(value, precision, Rounding::Settled);

    int writePrecision = rounding == Rounding::Root ? precision : 2;
    rapidjson::Document reread;
    std::string text = writeJson(value, writePrecision);
    reread.Parse<kParseFlags>(text.data(), text.size());
    if (reread.HasParseError()) return nullptr;
    Rounding next = writePrecision == 2 ? Rounding::Settled : Rounding::OnceMoreAt2;
    return convertContainer(reread, 2, next);
}

qe::Ref* convertContainer(const rapidjson::Value& value, int precision, Rounding rounding) {
    if (value.IsObject()) {
        qe::Dictionary* dictionary = qe::Dictionary::create();
        for (auto& member : value.GetObject()) {
            if (qe::Ref* object = convertValue(member.value, precision, rounding))
                dictionary->setObject(object, std::string(member.name.GetString(), member.name.GetStringLength()));
        }
        return dictionary;
    }
    if (value.IsArray()) {
        qe::Array* array = qe::Array::create();
        for (auto& element : value.GetArray()) {
            if (qe::Ref* object = convertValue(element, precision, rounding)) array->addObject(object);
        }
        return array;
    }
    return nullptr;
}

qe::Ref* parseJson(const char* text, size_t length, int precision) {
    if (!text) return nullptr;
    rapidjson::Document document;
    document.Parse<kParseFlags>(text, length);
    if (document.HasParseError() || !isWithinDepth(document)) return nullptr;
    return convertContainer(document, precision, Rounding::Root);
}

enum class Written { Yes, Skipped, Refused };

Written toJsonValue(rapidjson::Document& document, rapidjson::Value& out, qe::Ref* object, int depth) {
    auto& allocator = document.GetAllocator();
    if (auto* text = qe::as<qe::String>(object)) {
        out.SetString(text->getCString(), static_cast<rapidjson::SizeType>(text->length()), allocator);
    } else if (auto* number = qe::as<Number<int>>(object)) {
        out.SetInt(number->getValue());
    } else if (auto* integer = qe::as<qe::Integer>(object)) {
        out.SetInt(integer->getValue());
    } else if (auto* real = qe::as<Number<double>>(object)) {
        out.SetDouble(real->getValue());
    } else if (auto* single = qe::as<Number<float>>(object)) {
        out.SetDouble(single->getValue());
    } else if (auto* shortNumber = qe::as<Number<short>>(object)) {
        out.SetInt(shortNumber->getValue());
    } else if (auto* longNumber = qe::as<Number<long>>(object)) {
        out.SetInt64(longNumber->getValue());
    } else if (auto* longLong = qe::as<Number<long long>>(object)) {
        // Reading gives large integers this type: writing them keeps the round trip lossless.
        out.SetInt64(longLong->getValue());
    } else if (auto* unsignedNumber = qe::as<Number<unsigned int>>(object)) {
        out.SetUint(unsignedNumber->getValue());
    } else if (auto* unsignedLong = qe::as<Number<unsigned long long>>(object)) {
        out.SetUint64(unsignedLong->getValue());
    } else if (auto* flag = qe::as<Number<bool>>(object)) {
        out.SetBool(flag->getValue());
    } else if (auto* boolean = qe::as<Boolean>(object)) {
        out.SetBool(boolean->getBoolean());
    } else if (qe::as<qe::Data>(object)) {
        return Written::Refused;
    } else if (auto* dictionary = qe::as<qe::Dictionary>(object)) {
        if (depth + 1 >= kJsonMaxDepth) return Written::Refused;
        out.SetObject();
        getDictionaryValue(document, out, dictionary, depth + 1);
    } else if (auto* array = qe::as<qe::Array>(object)) {
        if (depth + 1 >= kJsonMaxDepth) return Written::Refused;
        out.SetArray();
        getArrayValue(document, out, array, depth + 1);
    } else {
        return Written::Skipped;
    }
    return Written::Yes;
}

}  // namespace

void getDictionaryValue(rapidjson::Document& document, rapidjson::Value& value, const qe::Dictionary* dictionary,
                        int depth) {
    if (!dictionary) return;
    if (!value.IsObject()) value.SetObject();
    auto& allocator = document.GetAllocator();
    for (const auto& element : *dictionary) {
        if (dictionary->getKeyType() != qe::Dictionary::KeyType::String) {
            QE_SOFT_ASSERT_FAILED();
            continue;
        }
        rapidjson::Value member;
        Written written = toJsonValue(document, member, element.object, depth);
        if (written == Written::Refused) QE_SOFT_ASSERT_FAILED();
        if (written != Written::Yes) continue;
        rapidjson::Value name(element.strKey.data(), static_cast<rapidjson::SizeType>(element.strKey.size()),
                              allocator);
        value.AddMember(name, member, allocator);
    }
}

void getArrayValue(rapidjson::Document& document, rapidjson::Value& value, const qe::Array* array, int depth) {
    if (!array) return;
    if (!value.IsArray()) value.SetArray();
    auto& allocator = document.GetAllocator();
    for (qe::Ref* object : *array) {
        rapidjson::Value element;
        Written written = toJsonValue(document, element, object, depth);
        if (written == Written::Refused) QE_SOFT_ASSERT_FAILED();
        if (written == Written::Yes) value.PushBack(element, allocator);
    }
}

qe::Ref* JsonToObject(const char* text, int precision) {
    return text ? parseJson(text, std::strlen(text), precision) : nullptr;
}

qe::Ref* JsonToObject(const std::string& text, int precision) { return parseJson(text.data(), text.size(), precision); }

qe::Dictionary* JsonToDictionary(const char* text, int precision) {
    return qe::as<qe::Dictionary>(JsonToObject(text, precision));
}

qe::Dictionary* JsonToDictionary(const std::string& text, int precision) {
    return qe::as<qe::Dictionary>(JsonToObject(text, precision));
}

qe::Array* JsonToArray(const char* text, int precision) { return qe::as<qe::Array>(JsonToObject(text, precision)); }

qe::Array* JsonToArray(const std::string& text, int precision) {
    return qe::as<qe::Array>(JsonToObject(text, precision));
}

std::string DictionaryToJson(const qe::Dictionary* dictionary, int precision) {
    if (!dictionary || dictionary->count() == 0) return "{}";
    rapidjson::Document document;
    document.SetObject();
    getDictionaryValue(document, document, dictionary);
    return writeJson(document, precision);
}

std::string ArrayToJson(const qe::Array* array, int precision) {
    if (!array || array->count() == 0) return "[]";
    rapidjson::Document document;
    document.SetArray();
    getArrayValue(document, document, array);
    return writeJson(document, precision);
}
