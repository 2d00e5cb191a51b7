/*
 * Holds the passphrase in one function-local static, built at first use; a change through
 * setPassphrase() reaches later readers.
 */
#include "Classes/Database/DatabaseSettings.h"

namespace {
std::string& passphrase() {
    static std::string value = DatabaseSettings::kDefaultPassphrase;
    return value;
}
}  // namespace

const std::string& DatabaseSettings::getPassphrase() { return passphrase(); }

void DatabaseSettings::setPassphrase(const std::string& value) { passphrase() = value; }
