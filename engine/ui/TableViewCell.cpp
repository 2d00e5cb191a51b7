/*
 * Makes an autoreleased cell, so a caller that keeps it must retain it.
 */
#include "engine/ui/TableViewCell.h"

namespace qe {

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    cell->autorelease();
    return cell;
}

}  // namespace qe
