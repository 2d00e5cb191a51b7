/*
 * Builds a category's colour row: the base class reads the colour columns, this class adds the
 * category id.
 */
#include "Classes/Database/DBCategoryColor.h"

#include "Classes/Database/ResultSet.h"
#include "engine/base/String.h"

DBCategoryColor* DBCategoryColor::createWithSQL(ResultSet* resultSet) {
    if (!resultSet) return nullptr;
    DBCategoryColor* row = create();
    row->fillColorFromSQL(resultSet);
    row->categoryID_ = resultSet->getInt("cat_id");
    return row;
}
