/*
 * Loads the schema's tables from TSV files into typed rows and checks them. Problems are collected
 * as messages instead of stopping at the first one. read() fills tables_, which table() and
 * check() work on, so it has to run first. Row values stay in the column order of the spec, and
 * the lookup by column name depends on that.
 */
#include "tools/catalogue/Catalogue.h"

#include <cerrno>
#include <cstdlib>
#include <set>

#include "tools/catalogue/TsvTable.h"

std::string where(const CatalogueTable& table, const CatalogueRow& row) {
    return table.path + ":" + std::to_string(row.line) + ": ";
}

namespace {
// Base 0 lets authors write hex: "0x1F" gives 31, and "010" is octal 8. Overflow shows only in
// errno, which is why it is cleared first; "12a" fails because parsing stops before the end.
bool parseInteger(const std::string& field, long long& number) {
    if (field.empty()) return false;
    errno = 0;
    char* end = nullptr;
    number = std::strtoll(field.c_str(), &end, 0);
    return errno == 0 && end && *end == '\0';
}
}  // namespace

bool Catalogue::read(const std::string& directory, std::vector<std::string>& errors) {
    tables_.clear();
    for (const TableSpec& spec : catalogueTables()) {
        TsvTable file;
        std::string error;
        if (!TsvTable::read(directory + "/" + spec.name + ".tsv", file, error)) {
            errors.push_back(error);
            continue;
        }
        std::vector<std::string> expected;
        for (const auto& column : spec.columns) expected.push_back(column.name);
        // Names and order must both match. Together with the reader's field count check, this
        // keeps the index into line.fields within range below.
        if (file.header != expected) {
            std::string names;
            for (const auto& name : expected) names += (names.empty() ? "" : " ") + name;
            errors.push_back(file.path + ": the header must be: " + names);
            continue;
        }
        CatalogueTable table{&spec, file.path, {}};
        for (const TsvRow& line : file.rows) {
            CatalogueRow row{line.line, {}};
            for (size_t i = 0; i < spec.columns.size(); ++i) {
                CatalogueValue value;
                value.text = line.fields[i];
                if (spec.columns[i].type == ColumnType::Integer) {
                    if (!parseInteger(line.fields[i], value.number)) {
                        errors.push_back(file.path + ":" + std::to_string(line.line) + ": " + spec.columns[i].name +
                                         " is not an integer: \"" + line.fields[i] + "\"");
                    }
                    // Rewriting the number as decimal makes "0x10" and "16" the same text, so key
                    // and reference checks can compare text alone.
                    value.text = std::to_string(value.number);
                }
                row.values.push_back(std::move(value));
            }
            table.rows.push_back(std::move(row));
        }
        tables_.push_back(std::move(table));
    }
    // Looks at the whole vector, so messages already in it on entry also give false.
    return errors.empty();
}

const CatalogueTable& Catalogue::table(const std::string& name) const {
    for (const auto& table : tables_)
        if (table.spec->name == name) return table;
    // An unknown name yields a table without rows and with a null spec: looping over it does
    // nothing, but value() must not be called on it.
    static const CatalogueTable none;
    return none;
}

bool Catalogue::check(std::vector<std::string>& errors) const {
    size_t before = errors.size();
    checkKeysAndReferences(errors);
    // The game rules look up items and categories by id, so they run only once keys and references
    // hold. Counting from `before` ignores older messages.
    if (errors.size() == before) checkGameRules(errors);
    return errors.size() == before;
}

void Catalogue::checkKeysAndReferences(std::vector<std::string>& errors) const {
    for (const CatalogueTable& table : tables_) {
        for (const auto& key : table.spec->uniqueKeys) {
            std::set<std::string> seen;
            for (const CatalogueRow& row : table.rows) {
                std::string text;
                // The tab keeps composite keys apart: "a" + "bc" differs from "ab" + "c". Fields
                // were split at tabs, so they cannot contain one.
                for (const auto& column : key) text += table.value(row, column).text + "\t";
                if (!seen.insert(text).second) errors.push_back(where(table, row) + "duplicate " + key.front());
            }
        }
        for (const auto& reference : table.spec->references) {
            // `this->` is needed because the loop variable hides the method of the same name.
            const CatalogueTable& target = this->table(reference.table);
            std::set<std::string> known;
            for (const CatalogueRow& row : target.rows) known.insert(target.value(row, reference.targetColumn).text);
            for (const CatalogueRow& row : table.rows) {
                const std::string& text = table.value(row, reference.column).text;
                if (!known.count(text))
                    errors.push_back(where(table, row) + reference.column + " \"" + text + "\" is not in " +
                                     reference.table);
            }
        }
    }
}
