#include "extensions/JsonHelper/JsonHelper.h"

#include <cctype>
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

// Iterative, so hostile nesting cannot exhaust the stack. Not RapidJSON 1.1's full-precision mode:
// its slow path counts the leading zeros of a zero significand for numbers such as "0e58" or very
// long integers (undefined behaviour the fuzz target keeps finding). The normal mode reads the
// game's reals (a few decimals, as the precision writer prints them) exactly the same, in one
// correctly rounded step, so writing a parsed real and parsing it again stays stable.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;

template <typename Value>
std::string writeJson(const Value& value, int precision) {
    rapidjson::StringBuffer buffer;
    PrecisionWriter<rapidjson::StringBuffer> writer(buffer, precision);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

qe::Ref* boxNumber(const rapidjson::Value& value) {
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

// The real as the writer prints it with `precision` decimals and the reader reads that text back
// (with no decimals it becomes a whole number).
qe::Ref* reread(double real, int precision) {
    if (!std::isfinite(real)) return nullptr;  // written as null
    std::string text = formatFixed(real, precision);
    rapidjson::Document number;
    number.Parse<kParseFlags>(text.data(), text.size());
    return number.HasParseError() || !number.IsNumber() ? nullptr : boxNumber(number);
}

// A real inside a nested container reaches the result as if that container had been written with
// the call's precision and read again with precision 2, as the saved profile's values always
// were: the members of the root are exact, those one level down are rounded to the call's
// precision, deeper ones once more to 2 decimals (rounding to 2 a second time changes nothing).
constexpr int kExact = 0, kRoundedOnce = 1, kRoundedTwice = 2;

// Builds the engine objects; a container nested deeper than kJsonMaxDepth fails the whole
// document (checked on the way down, so the recursion stays that shallow).
class Converter {
public:
    explicit Converter(int precision) : precision_(precision) {}
    bool tooDeep() const { return tooDeep_; }

    qe::Ref* value(const rapidjson::Value& value, int rounding, int depth) {
        if (value.IsBool()) return Boolean::createWithBool(value.GetBool());
        if (value.IsString()) return qe::String::create(std::string(value.GetString(), value.GetStringLength()));
        if (value.IsNumber()) {
            if (!value.IsDouble() || rounding == kExact) return boxNumber(value);
            qe::Ref* once = reread(value.GetDouble(), precision_);
            auto* real = qe::as<Number<double>>(once);
            if (rounding == kRoundedOnce || !real) return once;
            return reread(real->getValue(), 2);
        }
        if (value.IsObject() || value.IsArray())
            return container(value, rounding == kExact ? kRoundedOnce : kRoundedTwice, depth + 1);
        return nullptr;
    }

    qe::Ref* container(const rapidjson::Value& value, int rounding, int depth) {
        if (depth > kJsonMaxDepth) {
            tooDeep_ = true;
            return nullptr;
        }
        if (value.IsObject()) {
            qe::Dictionary* dictionary = qe::Dictionary::create();
            dictionary->reserve(value.MemberCount());
            for (auto& member : value.GetObject()) {
                qe::Ref* object = this->value(member.value, rounding, depth);
                if (tooDeep_) return nullptr;
                if (object)
                    dictionary->setObject(object, std::string(member.name.GetString(), member.name.GetStringLength()));
            }
            return dictionary;
        }
        qe::Array* array = qe::Array::createWithCapacity(value.Size());
        for (auto& element : value.GetArray()) {
            qe::Ref* object = this->value(element, rounding, depth);
            if (tooDeep_) return nullptr;
            if (object) array->addObject(object);
        }
        return array;
    }

private:
    int precision_;
    bool tooDeep_ = false;
};

// RapidJSON 1.1.0 reads past its table of powers of ten for a number whose digits reach far below
// 1e-300 ("0." and 400 zeros, "0.0002e-320"), so a text holding one is refused before it reaches
// the parser.
bool hasUnreadableNumber(const char* json, size_t length) {
    constexpr long kSmallestExponent = -300;
    const char* end = json + length;
    auto digit = [&](const char* p) { return p < end && std::isdigit(static_cast<unsigned char>(*p)); };
    bool inString = false;
    for (const char* p = json; p < end; ++p) {
        if (inString) {
            // To the closing quote in one search: a quote is escaped when an odd number of
            // backslashes runs up to it.
            const char* quote = p;
            for (;;) {
                quote = static_cast<const char*>(std::memchr(quote, '"', size_t(end - quote)));
                if (!quote) return false;
                size_t backslashes = 0;
                for (const char* b = quote; b > p && b[-1] == '\\'; --b) ++backslashes;
                if (backslashes % 2 == 0) break;
                ++quote;
            }
            p = quote;
            inString = false;
            continue;
        }
        if (*p == '"') {
            inString = true;
            continue;
        }
        if (!digit(p)) continue;
        // The place of the number's last fraction digit, moved by its exponent, is what the
        // parser's table must reach (zeros count too).
        while (digit(p)) ++p;
        long fractionDigits = 0;
        if (p < end && *p == '.')
            for (++p; digit(p); ++p) ++fractionDigits;
        long exponent = 0;
        if (p < end && (*p == 'e' || *p == 'E')) {
            ++p;
            const bool negative = p < end && *p == '-';
            if (p < end && (*p == '-' || *p == '+')) ++p;
            for (; digit(p); ++p)
                if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
            if (negative) exponent = -exponent;
        }
        if (exponent - fractionDigits < kSmallestExponent) return true;
        if (p >= end) break;
    }
    return false;
}

qe::Ref* parseJson(const char* text, size_t length, int precision) {
    if (!text || hasUnreadableNumber(text, length)) return nullptr;
    rapidjson::Document document;
    document.Parse<kParseFlags>(text, length);
    if (document.HasParseError() || (!document.IsObject() && !document.IsArray())) return nullptr;
    Converter converter(precision);
    qe::Ref* root = converter.container(document, kExact, 1);
    return converter.tooDeep() ? nullptr : root;
}

enum class Written { Yes, Skipped, Refused };

// The kinds are distinct classes, so no object fits two rules and the order of the tests only
// decides speed: the common kinds (texts, ints, containers) come first.
Written toJsonValue(rapidjson::Document& document, rapidjson::Value& out, qe::Ref* object, int depth) {
    auto& allocator = document.GetAllocator();
    if (auto* text = qe::as<qe::String>(object)) {
        out.SetString(text->getCString(), static_cast<rapidjson::SizeType>(text->length()), allocator);
    } else if (auto* number = qe::as<Number<int>>(object)) {
        out.SetInt(number->getValue());
    } else if (auto* dictionary = qe::as<qe::Dictionary>(object)) {
        if (depth + 1 >= kJsonMaxDepth) return Written::Refused;
        out.SetObject();
        getDictionaryValue(document, out, dictionary, depth + 1);
    } else if (auto* array = qe::as<qe::Array>(object)) {
        if (depth + 1 >= kJsonMaxDepth) return Written::Refused;
        out.SetArray();
        getArrayValue(document, out, array, depth + 1);
    } else if (auto* integer = qe::as<qe::Integer>(object)) {
        out.SetInt(integer->getValue());
    } else if (auto* real = qe::as<Number<double>>(object)) {
        out.SetDouble(real->getValue());
    } else if (auto* boolean = qe::as<Boolean>(object)) {
        out.SetBool(boolean->getBoolean());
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
    } else if (qe::as<qe::Data>(object)) {
        return Written::Refused;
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
