#pragma once
// The pictograms of the closet's sixteen clothing categories, drawn into a 38 × 36 tab.
#include <string>
#include <vector>

#include "tools/uiart/Drawing.h"

namespace uiart {

// The category names as the catalogue spells them (its asset folder names), in id order.
const std::vector<std::string>& closetCategories();

// Paints the category's pictogram centred in a 38 × 36 box, in `ink` with `accent` details.
void categoryPictogram(Canvas& c, const std::string& category, Color ink, Color accent);

}  // namespace uiart
