/*
 * Reads the colour columns that both kinds of colour row share.
 */
#include "Classes/Database/DBColor.h"

#include "Classes/Database/ResultSet.h"

void DBColor::fillColorFromSQL(ResultSet* resultSet) {
    color_ = resultSet->getInt("rgb_int_24");
    method_ = resultSet->getInt("method");
}
