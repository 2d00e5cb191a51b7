#pragma once
#include "Classes/UI/ClosetTable.h"

// The closet's strip of category icons.
class CatTable : public ClosetTable<CatTable> {
public:
    std::string getDescription() const override { return "CatTable"; }

private:
    friend class ClosetTable<CatTable>;
    CatTable() = default;
};
