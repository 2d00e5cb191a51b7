#pragma once
#include <string>

// How the game's database files are keyed. The passphrase is a setting, kept in this one place
// (the game, the catalogue builder and the tests all read it here) and never logged or shown:
// it only ever goes to the SQLCipher key call.
class DatabaseSettings {
public:
    static constexpr const char* kDefaultPassphrase = "qelvart731";

    static const std::string& getPassphrase();
    static void setPassphrase(const std::string& passphrase);
};
