#pragma once
#include "Classes/Database/DBProperty.h"

// A colour an item may take: 0xRRGGBB and how it is applied to the item's pictures.
// Base of the category-wide and the per-item colour rows.
class DBColor : public qe::Ref {
public:
    DB_PROPERTY(int, color_, Color)
    DB_PROPERTY(int, method_, Method)

protected:
    DBColor() = default;
    void fillColorFromSQL(ResultSet* resultSet);
};
