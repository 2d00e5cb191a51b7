#include "extensions/JsonHelper/JsonHelper.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <utility>
#include <vector>

#include <rapidjson/reader.h>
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

// The library's recursive reader, its faster one: the tree builder stops it at the first container
// nested deeper than kJsonMaxDepth, so hostile nesting cannot exhaust the stack (a document at the
// limit takes under 64 KB of it optimised, under 1 MB with the sanitizers). Not RapidJSON 1.1's
// full-precision mode: its slow path counts the leading zeros of a zero significand for numbers
// such as "0e58" or very long integers (undefined behaviour the fuzz target keeps finding). The
// normal mode reads the game's reals (a few decimals, as the precision writer prints them) exactly
// the same, in one correctly rounded step, so writing a parsed real and parsing it again stays
// stable.
constexpr unsigned kParseFlags = rapidjson::kParseDefaultFlags;

template <typename Value>
std::string writeJson(const Value& value, int precision) {
    rapidjson::StringBuffer buffer;
    PrecisionWriter<rapidjson::StringBuffer> writer(buffer, precision);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// An owned box for a number as the library types it (the narrowest of int, long long, unsigned,
// unsigned long long, in that order; reals as double).
qe::Ref* boxNumber(const rapidjson::Value& value) {
    if (value.IsDouble()) {
        // The library reads a few edge numbers (1e-324, 1.8e308) as NaN or infinity; such a
        // value cannot be stored or written back, so it is left out like a null.
        double real = value.GetDouble();
        return std::isfinite(real) ? Number<double>::createOwned(real) : nullptr;
    }
    if (value.IsInt()) return Number<int>::createOwned(value.GetInt());
    if (value.IsInt64()) return Number<long long>::createOwned(value.GetInt64());
    if (value.IsUint()) return Number<unsigned int>::createOwned(value.GetUint());
    return Number<unsigned long long>::createOwned(value.GetUint64());
}

// Takes the one number of a text, typed as the document would type it.
class NumberReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, NumberReader> {
public:
    rapidjson::Value number;
    bool Default() { return false; }
    bool Int(int value) { return set(value); }
    bool Uint(unsigned value) { return set(value); }
    bool Int64(int64_t value) { return set(value); }
    bool Uint64(uint64_t value) { return set(value); }
    bool Double(double value) { return set(value); }

private:
    template <typename T>
    bool set(T value) {
        number = rapidjson::Value(value);
        return true;
    }
};

// The real `number` as the writer prints it with `precision` decimals and the reader reads that
// text back (with no decimals it becomes a whole number). False when it is written as null.
bool reread(rapidjson::Value& number, int precision) {
    const double real = number.GetDouble();
    if (!std::isfinite(real)) return false;
    const std::string text = formatFixed(real, precision);
    rapidjson::StringStream stream(text.c_str());
    NumberReader reader;
    if (rapidjson::Reader().Parse<kParseFlags>(stream, reader).IsError()) return false;
    number = reader.number;
    return true;
}

// A real inside a nested container reaches the result as if that container had been written with
// the call's precision and read again with precision 2, as the saved profile's values always
// were: the members of the root are exact, those one level down are rounded to the call's
// precision, deeper ones once more to 2 decimals (rounding to 2 a second time changes nothing).
constexpr int kExact = 0, kRoundedOnce = 1, kRoundedTwice = 2;

// Builds the engine objects straight from the reader's events, without the library's document
// in between. Every object is made owned and handed over to its container, so only the root goes
// through the autorelease pool. An array is made when it opens and takes its elements as they
// come; a dictionary is made when it closes, so its entries are sized once from its count, and
// until then its members wait on `members_` with their names. Whatever is still held when the
// reader stops (an error, a document nested too deep) is released here.
class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
public:
    explicit TreeBuilder(int precision) : precision_(precision) { members_.reserve(32); }
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;
    ~TreeBuilder() {
        for (Member& member : members_)
            if (member.object) member.object->release();
        for (Frame& frame : frames_)
            if (frame.array) frame.array->release();
        if (root_) root_->release();
    }

    // The finished root, passed to the caller (owned); null unless it is a container.
    qe::Ref* takeRoot() {
        qe::Ref* root = root_;
        root_ = nullptr;
        if (qe::as<qe::Dictionary>(root) || qe::as<qe::Array>(root)) return root;
        if (root) root->release();
        return nullptr;
    }

    // A member's name: it waits with an empty value for the value that follows.
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        members_.emplace_back(text, length);
        return true;
    }
    bool Null() { return leaveOut(); }
    bool Bool(bool value) { return put(Boolean::createOwned(value)); }
    bool Int(int value) { return number(rapidjson::Value(value)); }
    bool Uint(unsigned value) { return number(rapidjson::Value(value)); }
    bool Int64(int64_t value) { return number(rapidjson::Value(value)); }
    bool Uint64(uint64_t value) { return number(rapidjson::Value(value)); }
    bool Double(double value) { return number(rapidjson::Value(value)); }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        return put(qe::String::createOwned(text, length));
    }
    bool StartObject() { return open(nullptr); }
    bool StartArray() { return open(qe::Array::createOwned(0)); }
    bool EndObject(rapidjson::SizeType) { return put(closeObject()); }
    bool EndArray(rapidjson::SizeType) {
        qe::Array* array = frames_.back().array;
        frames_.pop_back();
        return put(array);
    }

private:
    struct Member {
        Member(const char* text, size_t length) : name(text, length) {}
        std::string name;
        qe::Ref* object = nullptr;  // owned; null while its value is being read
    };
    struct Frame {
        qe::Array* array;    // owned; null for an object
        size_t firstMember;  // an object's first member in members_
    };

    bool inObject() const { return !frames_.empty() && !frames_.back().array; }

    bool put(qe::Ref* object) {
        if (frames_.empty()) {
            root_ = object;
        } else if (qe::Array* array = frames_.back().array) {
            array->addObject(object);
            object->release();
        } else {
            members_.back().object = object;
        }
        return true;
    }

    // Nulls, and numbers that cannot be stored, are left out: a member goes with its name.
    bool leaveOut() {
        if (inObject()) members_.pop_back();
        return true;
    }

    bool number(rapidjson::Value value) {
        const int rounding = frames_.size() <= 1 ? kExact : frames_.size() == 2 ? kRoundedOnce : kRoundedTwice;
        if (value.IsDouble() && rounding != kExact) {
            if (!reread(value, precision_)) return leaveOut();
            if (rounding == kRoundedTwice && value.IsDouble() && !reread(value, 2)) return leaveOut();
        }
        qe::Ref* box = boxNumber(value);
        return box ? put(box) : leaveOut();
    }

    // A container deeper than kJsonMaxDepth (the root is 1) stops the reader: the whole
    // document fails, and no deeper level is ever entered (so the reader's recursion stays
    // that shallow too).
    bool open(qe::Array* array) {
        if (frames_.size() >= static_cast<size_t>(kJsonMaxDepth)) {
            if (array) array->release();
            return false;
        }
        frames_.push_back(Frame{array, members_.size()});
        return true;
    }

    qe::Dictionary* closeObject() {
        const auto first = members_.begin() + static_cast<std::ptrdiff_t>(frames_.back().firstMember);
        frames_.pop_back();
        qe::Dictionary* dictionary = qe::Dictionary::createOwned(static_cast<size_t>(members_.end() - first));
        // setObject keeps a repeated name at its first place with the last value.
        for (auto it = first; it != members_.end(); ++it) {
            dictionary->setObject(it->object, std::move(it->name));
            it->object->release();
            it->object = nullptr;
        }
        members_.erase(first, members_.end());
        return dictionary;
    }

    int precision_;
    std::vector<Member> members_;
    std::vector<Frame> frames_;
    qe::Ref* root_ = nullptr;
};

// RapidJSON 1.1.0 reads past its table of powers of ten for a number whose digits reach far below
// 1e-300 ("0." and 400 zeros, "0.0002e-320"), so a text holding one is refused before it reaches
// the parser.
constexpr long kSmallestExponent = -300;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Such a number has an exponent (an 'e' or 'E' right after a digit) or more than 300 fraction
// digits. Most texts have neither anywhere, strings included, which two quick searches show.
bool mayHoldUnreadableNumber(const char* json, size_t length) {
    const char* end = json + length;
    for (char mark : {'e', 'E'})
        for (const char* p = json; (p = static_cast<const char*>(std::memchr(p, mark, size_t(end - p)))); ++p)
            if (p > json && isDigit(p[-1])) return true;
    // Every run of more than 300 digits covers one of these samples.
    constexpr size_t kStride = -kSmallestExponent / 2;
    for (size_t i = 0; i < length; i += kStride) {
        if (!isDigit(json[i])) continue;
        size_t first = i, last = i;
        while (first > 0 && isDigit(json[first - 1]) && last - first <= size_t(-kSmallestExponent)) --first;
        while (last + 1 < length && isDigit(json[last + 1]) && last - first <= size_t(-kSmallestExponent)) ++last;
        if (last - first >= size_t(-kSmallestExponent)) return true;
    }
    return false;
}

bool hasUnreadableNumber(const char* json, size_t length) {
    if (!mayHoldUnreadableNumber(json, length)) return false;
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

// `text` ends with a NUL at `length` (a std::string's or a C text's), so the library reads it as
// a plain string stream, its fastest input; the reader never takes a NUL, so a NUL inside the
// text ends the document there exactly as a sized stream would.
qe::Ref* parseJson(const char* text, size_t length, int precision) {
    if (!text || hasUnreadableNumber(text, length)) return nullptr;
    TreeBuilder builder(precision);
    rapidjson::StringStream stream(text);
    if (rapidjson::Reader().Parse<kParseFlags>(stream, builder).IsError()) return nullptr;
    qe::Ref* root = builder.takeRoot();
    return root ? root->autorelease() : nullptr;
}

enum class Written { Yes, Skipped, Refused };

// No class of a kind can be derived from (they are final, or their constructors private), so an
// object is of a kind exactly when its own class is: one look at its type and a comparison per
// kind tried, where a checked downcast walks the object's bases for each.
template <class T>
T* ofKind(qe::Ref* object, const std::type_info& type) {
    return type == typeid(T) ? static_cast<T*>(object) : nullptr;
}

// The kinds are distinct classes, so no object fits two rules and the order of the tests only
// decides speed: the common kinds (texts, ints, containers) come first.
Written toJsonValue(rapidjson::Document& document, rapidjson::Value& out, qe::Ref* object, int depth) {
    auto& allocator = document.GetAllocator();
    const std::type_info& type = typeid(*object);
    if (auto* text = ofKind<qe::String>(object, type)) {
        out.SetString(text->getCString(), static_cast<rapidjson::SizeType>(text->length()), allocator);
    } else if (auto* number = ofKind<Number<int>>(object, type)) {
        out.SetInt(number->getValue());
    } else if (auto* dictionary = ofKind<qe::Dictionary>(object, type)) {
        if (depth + 1 >= kJsonMaxDepth) return Written::Refused;
        out.SetObject();
        getDictionaryValue(document, out, dictionary, depth + 1);
    } else if (auto* array = ofKind<qe::Array>(object, type)) {
        if (depth + 1 >= kJsonMaxDepth) return Written::Refused;
        out.SetArray();
        getArrayValue(document, out, array, depth + 1);
    } else if (auto* integer = ofKind<qe::Integer>(object, type)) {
        out.SetInt(integer->getValue());
    } else if (auto* real = ofKind<Number<double>>(object, type)) {
        out.SetDouble(real->getValue());
    } else if (auto* boolean = ofKind<Boolean>(object, type)) {
        out.SetBool(boolean->getBoolean());
    } else if (auto* single = ofKind<Number<float>>(object, type)) {
        out.SetDouble(single->getValue());
    } else if (auto* shortNumber = ofKind<Number<short>>(object, type)) {
        out.SetInt(shortNumber->getValue());
    } else if (auto* longNumber = ofKind<Number<long>>(object, type)) {
        out.SetInt64(longNumber->getValue());
    } else if (auto* longLong = ofKind<Number<long long>>(object, type)) {
        // Reading gives large integers this type: writing them keeps the round trip lossless.
        out.SetInt64(longLong->getValue());
    } else if (auto* unsignedNumber = ofKind<Number<unsigned int>>(object, type)) {
        out.SetUint(unsignedNumber->getValue());
    } else if (auto* unsignedLong = ofKind<Number<unsigned long long>>(object, type)) {
        out.SetUint64(unsignedLong->getValue());
    } else if (auto* flag = ofKind<Number<bool>>(object, type)) {
        out.SetBool(flag->getValue());
    } else if (ofKind<qe::Data>(object, type)) {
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
