/*
 * Loads four tab-separated tables and joins them into one catalogue of categories, items with
 * their parts, and boyfriend ids. Categories are resolved before items and items before parts,
 * because each row refers to the table before it by id. The first bad row ends the load with a
 * message in error, and out may already be partly filled by then.
 */
#include "tools/art/avatar/Catalogue.h"

#include <fstream>
#include <sstream>

namespace avatar {

namespace {

using Row = std::map<std::string, std::string>;

// The first line that is neither blank nor a # comment names the columns, and each later one
// becomes a map from column name to text.
bool readTable(const std::string& path, std::vector<Row>& rows, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::vector<std::string> header;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        // Files with CRLF endings would otherwise carry the '\r' into the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '\t')) fields.push_back(field);
        // getline yields no field after a final tab, so "a\tb\t" would give two fields instead of
        // three and fail the count check below.
        if (line.back() == '\t') fields.emplace_back();
        if (header.empty()) {
            header = fields;
            continue;
        }
        if (fields.size() != header.size()) {
            error = path + ":" + std::to_string(lineNo) + ": expected " + std::to_string(header.size()) + " fields";
            return false;
        }
        Row row;
        for (size_t i = 0; i < header.size(); ++i) row[header[i]] = fields[i];
        rows.push_back(std::move(row));
    }
    return true;
}

// Base 0 accepts hex and octal as well: "0x10" is 16 and "010" is 8. Empty, out-of-range or partly
// numeric text such as "12a" gives false, though value may have been changed by then.
bool toInt(const std::string& text, int& value) {
    try {
        size_t used = 0;
        value = std::stoi(text, &used, 0);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// A missing column reads as empty text, which the callers' checks on required columns then reject.
std::string column(const Row& row, const char* name) {
    auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

}  // namespace

// Items of these categories get their sub id in the attachment path, so this list decides where
// their art is looked up.
bool isMultiPartCategory(const std::string& name) {
    for (const char* m : {"hair", "eye_shape", "body", "top", "bottom", "one_piece", "leggings", "shoes", "wings"})
        if (name == m) return true;
    return false;
}

bool readCatalogue(const std::string& dir, Catalogue& out, std::string& error) {
    std::vector<Row> categories, items, parts, boyfriends;
    if (!readTable(dir + "/category.tsv", categories, error) || !readTable(dir + "/avatar_item.tsv", items, error) ||
        !readTable(dir + "/avatar_item_parts.tsv", parts, error) || !readTable(dir + "/bf_data.tsv", boyfriends, error))
        return false;
    // Ordered by id, so out.categories comes out in rising cat_id whatever the file's order.
    std::map<int, std::string> categoryNames;
    for (const Row& r : categories) {
        int id = 0;
        if (!toInt(column(r, "cat_id"), id) || column(r, "cat_name").empty()) {
            error = "category.tsv: bad row";
            return false;
        }
        categoryNames[id] = column(r, "cat_name");
    }
    for (const auto& [id, name] : categoryNames) out.categories.push_back(name);

    std::map<std::string, size_t> indexOf;
    for (const Row& r : items) {
        CatalogueItem item;
        item.id = column(r, "item_id");
        int cat = 0;
        if (item.id.empty() || !toInt(column(r, "cat_id"), cat) || !toInt(column(r, "sub_id"), item.subId) ||
            !toInt(column(r, "rarity"), item.rarity) || !categoryNames.count(cat)) {
            error = "avatar_item.tsv: bad row for '" + item.id + "'";
            return false;
        }
        item.category = categoryNames[cat];
        size_t us = item.id.rfind('_');
        // The number is the tail after the last underscore: 12 for "hair_12", and 1 where there is
        // no numeric tail.
        if (us == std::string::npos || !toInt(item.id.substr(us + 1), item.number)) item.number = 1;
        // Stores an index, not a pointer, since the vector may move its items as it grows. It must
        // be taken before the push, which also moves the id away.
        indexOf[item.id] = out.items.size();
        out.items.push_back(std::move(item));
    }
    for (const Row& r : parts) {
        auto it = indexOf.find(column(r, "item_id"));
        std::string name = column(r, "part_name");
        if (it == indexOf.end() || name.empty()) {
            error = "avatar_item_parts.tsv: part '" + name + "' of an unknown item";
            return false;
        }
        CatalogueItem& item = out.items[it->second];
        // The same derivation the game applies when it loads the items.
        size_t us = name.rfind('_'), dot = name.rfind('.');
        // For "hair_front_12.png" in category hair with sub id 3, the slot is "hair_front" and the
        // attachment "hair/3/hair_front_12".
        std::string slot = us == std::string::npos ? name : name.substr(0, us);
        std::string base = dot == std::string::npos ? name : name.substr(0, dot);
        std::string attachment = isMultiPartCategory(item.category)
                                     ? item.category + "/" + std::to_string(item.subId) + "/" + base
                                     : item.category + "/" + base;
        item.parts.push_back({slot, attachment});
    }
    for (const Row& r : boyfriends) {
        int id = 0;
        if (!toInt(column(r, "bf_id"), id)) {
            error = "bf_data.tsv: bad bf_id";
            return false;
        }
        out.boyfriends.push_back(id);
    }
    return true;
}

}  // namespace avatar
