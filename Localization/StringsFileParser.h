#pragma once
#include <map>
#include <string>

// Reads the ".lproj/Localizable.strings" text form: one `"key" = "value";` pair a line. The rules
// are loose on purpose, as the shipped files were written by hand: anything around the quotes is
// trimmed rather than checked, and a line that looks like a comment is dropped whole.
class StringsFileParser {
public:
    using Table = std::map<std::string, std::string>;

    // Adds every pair of `text` to `table`; a key already in the table keeps its first value.
    static void parse(const std::string& text, Table& table);
    // The pair of one line; false when the line holds none.
    static bool parseLine(const std::string& line, std::string& key, std::string& value);
};
