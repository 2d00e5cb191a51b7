/*
 * Carries a category and a colour together as one autoreleased, reference-counted object.
 */
#include "Classes/UI/SelectColor.h"

SelectColor* SelectColor::create(int categoryID, int selectedColor) {
    auto* selection = new SelectColor();
    selection->categoryID_ = categoryID;
    selection->selectedColor_ = selectedColor;
    selection->autorelease();
    return selection;
}
