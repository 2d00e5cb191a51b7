#pragma once
#include <string>
#include <vector>

// The tables of the catalogue database as the game reads them: column names and types in file
// order, the keys that must be unique, the references that must resolve, and the indexes that
// make every ordered query of the game return equal keys in file order.
enum class ColumnType { Integer, Text };

struct ColumnSpec {
    std::string name;
    ColumnType type;
};

struct ReferenceSpec {
    std::string column;
    std::string table;
    std::string targetColumn;
};

struct TableSpec {
    std::string name;
    std::vector<ColumnSpec> columns;
    std::vector<std::vector<std::string>> uniqueKeys;
    std::vector<ReferenceSpec> references;
    std::vector<std::vector<std::string>> indexes;

    int columnIndex(const std::string& column) const;
    std::string createStatement() const;
    std::string insertStatement() const;
    std::vector<std::string> indexStatements() const;
};

// In dependency order: a table only refers to tables before it.
const std::vector<TableSpec>& catalogueTables();

// The player store's one table.
extern const char* const kMetadataSchema;
