#pragma once
#include "Classes/UI/ClosetTable.h"

// The closet's list of items of the chosen category.
class ItemTable : public ClosetTable<ItemTable> {
public:
    std::string getDescription() const override { return "ItemTable"; }

private:
    friend class ClosetTable<ItemTable>;
    ItemTable() = default;
};
