#pragma once
#include "engine/base/Ref.h"

// What a swatch tap tells the screen hosting the closet: which category it recolours and the
// packed 0xRRGGBB colour chosen.
class SelectColor : public qe::Ref {
public:
    static SelectColor* create(int categoryID, int selectedColor);

    virtual int getCategoryID() const { return categoryID_; }
    virtual void setCategoryID(int categoryID) { categoryID_ = categoryID; }
    virtual int getSelectedColor() const { return selectedColor_; }
    virtual void setSelectedColor(int color) { selectedColor_ = color; }

private:
    SelectColor() = default;
    int categoryID_ = 0;
    int selectedColor_ = 0;
};
