/*
 * Describes the catalogue tables as data and derives their SQL from it. Catalogue takes file
 * names, headers, types, keys and references from the list; the builder takes the CREATE, INDEX
 * and INSERT statements. Editing an entry therefore changes the expected TSV header and the
 * packaged database together. References are enforced by Catalogue alone and do not become foreign
 * keys in the SQL.
 */
#include "tools/catalogue/CatalogueSchema.h"

namespace {
constexpr ColumnType I = ColumnType::Integer;
constexpr ColumnType T = ColumnType::Text;

// Column names are quoted: "default" is an SQL keyword.
std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// Used for both UNIQUE and index column lists: cat_id and level_unlock become
// "cat_id","level_unlock", each in its own quotes.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ",") + quoted(name);
    return text;
}
}  // namespace

const char* const kMetadataSchema =
    "CREATE TABLE metadata (key TEXT UNIQUE, value_int INTEGER, value_bool INTEGER, value_text TEXT,"
    " value_float REAL);";

// Gives -1 for an unknown name. CatalogueTable::value uses the result as an index without testing
// it, so the names passed there must exist in the spec.
int TableSpec::columnIndex(const std::string& column) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == column) return static_cast<int>(i);
    return -1;
}

// For category_color the result is CREATE TABLE category_color ("cat_id" INTEGER NOT NULL,
// "rgb_int_24" INTEGER NOT NULL, "method" INTEGER NOT NULL, UNIQUE ("cat_id","rgb_int_24")); The
// table name is not quoted, so it must not be an SQL keyword.
std::string TableSpec::createStatement() const {
    std::string sql = "CREATE TABLE " + name + " (";
    for (size_t i = 0; i < columns.size(); ++i) {
        sql +=
            (i ? ", " : "") + quoted(columns[i].name) + (columns[i].type == ColumnType::Integer ? " INTEGER" : " TEXT");
        // An empty text field is still accepted, since SQLite does not treat empty text as NULL.
        sql += " NOT NULL";
    }
    for (const auto& key : uniqueKeys) sql += ", UNIQUE (" + joined(key) + ")";
    return sql + ");";
}

// Writes one placeholder per column, in column order, because insertRows binds by position. For
// item_color it ends in VALUES (?,?,?);
std::string TableSpec::insertStatement() const {
    std::string names;
    std::string marks;
    for (const auto& column : columns) {
        names += (names.empty() ? "" : ",") + quoted(column.name);
        marks += marks.empty() ? "?" : ",?";
    }
    return "INSERT INTO " + name + " (" + names + ") VALUES (" + marks + ");";
}

// Index names share one namespace per SQLite database, hence the table name in front. Numbering
// starts at 1 and follows the list: avatar_item_by_1 covers level_unlock, avatar_item_by_2
// is_default and level_unlock. Reordering the list renames the indexes.
std::vector<std::string> TableSpec::indexStatements() const {
    std::vector<std::string> statements;
    int number = 0;
    for (const auto& index : indexes)
        statements.push_back("CREATE INDEX " + name + "_by_" + std::to_string(++number) + " ON " + name + " (" +
                             joined(index) + ");");
    return statements;
}

// Built on the first call and kept until the program ends, which matters because
// CatalogueTable::spec points into this vector.
const std::vector<TableSpec>& catalogueTables() {
    // Entries list name, columns, unique keys, references and indexes. Mind the braces in keys:
    // category has {"cat_id"} and {"cat_name"}, each unique by itself, while category_color has
    // one key of two columns, so a cat_id may repeat with another colour. gacha declares no key,
    // so identical rows are accepted.
    static const std::vector<TableSpec> tables = {
        {"category",
         {{"cat_id", I}, {"cat_name", T}, {"copy_by_color", I}, {"independent_color", I}, {"can_undress", I}},
         {{"cat_id"}, {"cat_name"}},
         {},
         {}},
        {"avatar_item",
         {{"item_id", T},
          {"cat_id", I},
          {"sub_id", I},
          {"shop_id", I},
          {"level_unlock", I},
          {"coin", I},
          {"gem", I},
          {"sexy_index", I},
          {"icon_path", T},
          {"rarity", I},
          {"default", I},
          {"is_default", I}},
         {{"item_id"}},
         {{"cat_id", "category", "cat_id"}},
         {{"level_unlock"},
          {"is_default", "level_unlock"},
          {"cat_id", "level_unlock"},
          {"shop_id", "cat_id", "level_unlock"},
          {"shop_id", "level_unlock"}}},
        {"avatar_item_parts",
         {{"item_id", T}, {"part_name", T}},
         {{"item_id", "part_name"}},
         {{"item_id", "avatar_item", "item_id"}},
         {{"item_id"}}},
        {"category_color",
         {{"cat_id", I}, {"rgb_int_24", I}, {"method", I}},
         {{"cat_id", "rgb_int_24"}},
         {{"cat_id", "category", "cat_id"}},
         {{"cat_id"}}},
        {"item_color",
         {{"item_id", T}, {"rgb_int_24", I}, {"method", I}},
         {{"item_id", "rgb_int_24"}},
         {{"item_id", "avatar_item", "item_id"}},
         {{"item_id"}}},
        {"shop", {{"shop_id", I}, {"cat_ids", T}}, {{"shop_id"}}, {}, {}},
        {"currency_item", {{"item_id", T}, {"quantity", I}, {"rarity", I}}, {{"item_id"}}, {}, {}},
        {"gacha", {{"gacha_id", I}, {"item_type", I}, {"item_id", T}}, {}, {}, {{"gacha_id"}}},
        {"gamejob",
         {{"task_id", I},
          {"name_key", T},
          {"require_level", I},
          {"require_gem", I},
          {"reward_coin", I},
          {"reward_exp", I},
          {"duration", I}},
         {{"task_id"}, {"name_key"}},
         {},
         {{"require_level"}}},
        {"bf_tier",
         {{"tier_id", I},
          {"coin_effect", I},
          {"gem_effect", I},
          {"coin_cost", I},
          {"gem_cost", I},
          {"level", I},
          {"reward_coin", I}},
         {{"tier_id"}},
         {},
         {}},
        {"bf_data",
         {{"bf_id", I}, {"tier_id", I}, {"name_key", T}, {"item_1_id", T}, {"item_3_id", T}},
         {{"bf_id"}, {"name_key"}},
         {{"tier_id", "bf_tier", "tier_id"},
          {"item_1_id", "avatar_item", "item_id"},
          {"item_3_id", "avatar_item", "item_id"}},
         {{"tier_id"}}},
        {"levelup",
         {{"start_range", I}, {"end_range", I}, {"exp", I}, {"reward_coin", I}, {"reward_gem", I}},
         {{"start_range"}},
         {},
         {}},
    };
    return tables;
}
