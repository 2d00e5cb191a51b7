#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/catalogue/CatalogueSchema.h"

// The content tables read and typed, ready to be checked and written.
struct CatalogueValue {
    long long number = 0;
    std::string text;  // the field as written for text columns, the decimal number for integers
};

struct CatalogueRow {
    int line = 0;
    std::vector<CatalogueValue> values;
};

struct CatalogueTable {
    const TableSpec* spec = nullptr;
    std::string path;
    std::vector<CatalogueRow> rows;

    const CatalogueValue& value(const CatalogueRow& row, const std::string& column) const {
        return row.values[static_cast<size_t>(spec->columnIndex(column))];
    }
};

class Catalogue {
public:
    // Reads `<directory>/<table>.tsv` for every table of the schema; false with messages on error.
    bool read(const std::string& directory, std::vector<std::string>& errors);
    // Unique keys, references and the rules the game relies on.
    bool check(std::vector<std::string>& errors) const;

    const std::vector<CatalogueTable>& tables() const { return tables_; }
    const CatalogueTable& table(const std::string& name) const;

private:
    void checkKeysAndReferences(std::vector<std::string>& errors) const;
    void checkGameRules(std::vector<std::string>& errors) const;

    std::vector<CatalogueTable> tables_;
};

std::string where(const CatalogueTable& table, const CatalogueRow& row);
