#pragma once
#include "Classes/Database/DBColor.h"

// A colour shared by every item of a category (table "category_color").
class DBCategoryColor : public DBColor {
public:
    static DBCategoryColor* create() { return createEmptyRow<DBCategoryColor>(); }
    // Filled by column name from the current row; null without a result set.
    static DBCategoryColor* createWithSQL(ResultSet* resultSet);

    DB_PROPERTY(int, categoryID_, CategoryID)

private:
    friend DBCategoryColor* createEmptyRow<DBCategoryColor>();
    DBCategoryColor() = default;
};
