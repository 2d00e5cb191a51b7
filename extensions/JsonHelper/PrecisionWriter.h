#pragma once
#include <cmath>
#include <cstdio>
#include <string>

#include <rapidjson/writer.h>

// "%.Nf" of a real, never cut short (a fixed buffer would silently drop the digits of a large one).
inline std::string formatFixed(double value, int precision) {
    if (precision < 0) precision = 0;
    char buffer[100];
    int length = std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
    if (length < static_cast<int>(sizeof buffer)) return std::string(buffer, static_cast<size_t>(length));
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%.*f", precision, value);
    text.resize(static_cast<size_t>(length));
    return text;
}

// The JSON library's compact writer, except that reals are printed with a fixed number of
// decimals ("%.Nf"): saved love percentages read 37.50 instead of 37.5, and a value never carries
// more digits than the game wants to store. Handlers are resolved at compile time by the
// library's Accept(), so hiding Double() here is enough.
template <typename OutputStream>
class PrecisionWriter : public rapidjson::Writer<OutputStream> {
public:
    PrecisionWriter(OutputStream& stream, int precision)
        : rapidjson::Writer<OutputStream>(stream), precision_(precision < 0 ? 0 : precision) {}

    bool Double(double value) {
        // "nan" or "inf" would make the whole text unreadable (a saved profile lost); JSON's own
        // answer for a value it cannot hold is null, which reading drops like any null.
        if (!std::isfinite(value)) return rapidjson::Writer<OutputStream>::Null();
        std::string text = formatFixed(value, precision_);
        return this->RawValue(text.data(), text.size(), rapidjson::kNumberType);
    }

    int getPrecision() const { return precision_; }

private:
    int precision_;
};
