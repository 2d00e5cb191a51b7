#pragma once
// The boyfriends: one skeleton description with a skin "bf_<id>" per catalogue boyfriend, an atlas
// "bf_<id>.txt" with its page per boyfriend, and his list portrait "home/bf_ui/icon_bf_<id>.png".
#include <string>

#include "tools/art/avatar/Catalogue.h"
#include "tools/art/avatar/Jobs.h"

namespace avatar {

void addMaleJobs(const Catalogue& catalogue, const std::string& resources, Jobs& jobs);

}  // namespace avatar
