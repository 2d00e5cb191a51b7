#pragma once
#include <cstdarg>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/SmallObjectPool.h"

namespace qe {

// The engine's text object, the value kept in dictionaries and arrays. UTF-8 bytes.
class String final : public Ref {
public:
    QE_POOL_ALLOCATED

    static String* create(const std::string& text);
    static String* createOwned(const char* text, size_t length);
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    size_t length() const { return text_.size(); }
    int intValue() const;
    double doubleValue() const;
    float floatValue() const { return static_cast<float>(doubleValue()); }
    bool boolValue() const;
    bool isEqual(const Ref* other) const;
    int compare(const char* text) const { return text_.compare(text); }

private:
    explicit String(std::string text) : text_(std::move(text)) {}
    String(const char* text, size_t length) : text_(text, length) {}
    std::string text_;
};

// printf into a std::string, for the many "%s function:%s line:%d"-style messages.
std::string stringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same from a va_list, for other printf-style entry points (the logger's).
std::string stringWithFormatV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace qe
