/*
 * Reads a tab-separated file into a header and rows of equal width, stopping at the first
 * malformed line. The output table is cleared once the file has opened.
 */
#include "tools/catalogue/TsvTable.h"

#include <fstream>
#include <sstream>

namespace {
// Keeps empty fields: two tabs in a row give an empty one between them, and a trailing tab adds
// one at the end. The result has at least one field, so an empty header means none was read yet.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}
}  // namespace

bool TsvTable::read(const std::string& path, TsvTable& table, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    table = TsvTable();
    table.path = path;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before skipping, so reported numbers match the line in an editor.
        ++number;
        // With Windows line endings the last field would otherwise keep the "\r" and the header
        // would not match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields = split(line);
        if (table.header.empty()) {
            table.header = std::move(fields);
            continue;
        }
        if (fields.size() != table.header.size()) {
            std::ostringstream message;
            message << path << ":" << number << ": " << fields.size() << " fields, the header has "
                    << table.header.size();
            error = message.str();
            return false;
        }
        table.rows.push_back({number, std::move(fields)});
    }
    if (table.header.empty()) {
        error = path + ": no header line";
        return false;
    }
    return true;
}
