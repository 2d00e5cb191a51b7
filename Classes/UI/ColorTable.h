#pragma once
#include "Classes/UI/ClosetTable.h"

// The closet's row of colour swatches.
class ColorTable : public ClosetTable<ColorTable> {
public:
    std::string getDescription() const override { return "ColorTable"; }

private:
    friend class ClosetTable<ColorTable>;
    ColorTable() = default;
};
