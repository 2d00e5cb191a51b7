#pragma once
#include <string>

// One value bound to a "?" of a statement. Keys, item ids, numbers and profile text always travel
// this way, never formatted into the statement text, so no value can change what a statement does.
class SqlParameter {
public:
    enum class Kind { Integer, Real, Text };

    SqlParameter(int value) : kind_(Kind::Integer), integer_(value) {}
    SqlParameter(long value) : kind_(Kind::Integer), integer_(value) {}
    SqlParameter(long long value) : kind_(Kind::Integer), integer_(value) {}
    SqlParameter(double value) : kind_(Kind::Real), real_(value) {}
    SqlParameter(std::string value) : kind_(Kind::Text), text_(std::move(value)) {}
    SqlParameter(const char* value) : kind_(Kind::Text), text_(value ? value : "") {}

    Kind getKind() const { return kind_; }
    long long getInteger() const { return integer_; }
    double getReal() const { return real_; }
    const std::string& getText() const { return text_; }

private:
    Kind kind_;
    long long integer_ = 0;
    double real_ = 0;
    std::string text_;
};
