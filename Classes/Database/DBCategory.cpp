/*
 * Copies the current row of a query into a new category object, with its three switches read as
 * booleans; a null name leaves the field as create made it.
 */
#include "Classes/Database/DBCategory.h"

#include "Classes/Database/ResultSet.h"
#include "engine/base/String.h"

DBCategory* DBCategory::createWithSQL(ResultSet* resultSet) {
    if (!resultSet) return nullptr;
    DBCategory* row = create();
    row->categoryID_ = resultSet->getInt("cat_id");
    if (qe::String* text = resultSet->getText("cat_name")) row->categoryName_ = text->getString();
    row->isCopyByColor_ = resultSet->getBool("copy_by_color");
    row->isIndependentColor_ = resultSet->getBool("independent_color");
    row->canUndress_ = resultSet->getBool("can_undress");
    return row;
}
