#include "extensions/JsonHelper/Boolean.h"

#include <strings.h>

Boolean* Boolean::createWithBool(bool value) {
    auto* box = new Boolean(value);
    box->autorelease();
    return box;
}

Boolean* Boolean::createWithString(const std::string& text) {
    auto* box = new Boolean(false);
    box->initWithString(text);
    box->autorelease();
    return box;
}

bool Boolean::initWithString(const std::string& text) {
    // Compared with the length, so "true\0junk" from outside input is not taken for "true".
    value_ = text.size() == 4 && strncasecmp(text.data(), "true", 4) == 0;
    return true;
}
