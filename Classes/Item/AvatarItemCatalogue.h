#pragma once

class DBManager;

namespace qe {
class Dictionary;
}

// Reads the whole item catalogue into AvatarItem prototypes: four statements in one read
// transaction (the items; the items' own colours and the categories' colours; the parts), the
// per-item ones ordered by item id and merged with the items in one pass, so the file lock is
// taken once however many items there are.
namespace AvatarItemCatalogue {

// The statements, for a reader that measures the same rows. Item ids are TEXT in binary collation
// in every catalogue the tools build, so these orders are std::string's. Rows of one item keep
// catalogue order, parts that of their names (as the parts' unique index has always given them).
extern const char* const kItemsSql;
extern const char* const kItemColoursSql;
extern const char* const kCategoryColoursSql;
extern const char* const kPartsSql;

// Item id -> prototype, in catalogue order; a later row with the same id replaces an earlier one
// in its place. Autoreleased.
qe::Dictionary* createPrototypes(DBManager* catalogue);

}  // namespace AvatarItemCatalogue
