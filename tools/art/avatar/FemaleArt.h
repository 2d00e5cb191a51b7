#pragma once
// The girl's files: every item part under "avatar/female/spine/", the item icons and category
// frames under "avatar/female/items_icon/", the skeleton description and the body atlas.
#include <string>

#include "tools/art/avatar/Catalogue.h"
#include "tools/art/avatar/Jobs.h"

namespace avatar {

void addFemaleJobs(const Catalogue& catalogue, const std::string& resources, Jobs& jobs);

}  // namespace avatar
