#pragma once
// Item icons (75 × 80 points): the item's parts drawn together, fitted into the cell, as a grey
// indexed PNG that the closet recolours, with an RGBA underlay ("_mask.png") of what must keep its
// own colours (the face under make-up and hair, a soft shadow under clothes); and the per-category
// frames the icons sit on.
#include <string>

#include "tools/art/avatar/Catalogue.h"
#include "tools/art/avatar/Jobs.h"

namespace avatar {

constexpr int kIconWidth = 75, kIconHeight = 80;  // points; pixels = points × 2 × set scale

bool writeItemIcon(const CatalogueItem& item, const ArtSet& set, const std::string& resources);
bool writeCategoryFrame(const std::string& category, const ArtSet& set, const std::string& resources);

}  // namespace avatar
