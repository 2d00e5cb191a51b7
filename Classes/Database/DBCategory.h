#pragma once
#include "Classes/Database/DBProperty.h"

// One clothing category (table "category"); its name is also its asset folder.
class DBCategory : public qe::Ref {
public:
    static DBCategory* create() { return createEmptyRow<DBCategory>(); }
    // Filled by column name from the current row; null without a result set.
    static DBCategory* createWithSQL(ResultSet* resultSet);

    DB_PROPERTY(int, categoryID_, CategoryID)
    DB_TEXT_PROPERTY(categoryName_, CategoryName)
    DB_PROPERTY(bool, isCopyByColor_, IsCopyByColor)
    DB_PROPERTY(bool, isIndependentColor_, IsIndependentColor)
    DB_PROPERTY(bool, canUndress_, CanUndress)

private:
    friend DBCategory* createEmptyRow<DBCategory>();
    DBCategory() = default;
};
