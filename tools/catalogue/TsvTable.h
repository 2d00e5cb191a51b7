#pragma once
#include <string>
#include <vector>

// One content table: a header line of column names and rows of TAB-separated fields.
// Lines starting with "#" and empty lines are skipped; every row must have as many fields as the
// header. Errors name the file and line so a content author can find them.
struct TsvRow {
    int line = 0;
    std::vector<std::string> fields;
};

struct TsvTable {
    std::string path;
    std::vector<std::string> header;
    std::vector<TsvRow> rows;

    // False with `error` set when the file cannot be read or is malformed.
    static bool read(const std::string& path, TsvTable& table, std::string& error);
};
