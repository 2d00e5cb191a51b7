#pragma once
#include <cmath>
#include <cstdio>
#include <string>

#include <rapidjson/writer.h>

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
        char buffer[100];
        int length = std::snprintf(buffer, sizeof buffer, "%.*f", precision_, value);
        if (length < static_cast<int>(sizeof buffer))
            return this->RawValue(buffer, static_cast<size_t>(length), rapidjson::kNumberType);
        // A large real needs more room: a fixed buffer would silently cut its digits.
        std::string text(static_cast<size_t>(length) + 1, '\0');
        std::snprintf(&text[0], text.size(), "%.*f", precision_, value);
        return this->RawValue(text.data(), static_cast<size_t>(length), rapidjson::kNumberType);
    }

    int getPrecision() const { return precision_; }

private:
    int precision_;
};
