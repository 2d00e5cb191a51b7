#pragma once
// Currency and reward pictures: the rarity star, the coin and cash pack pictures by level and the
// empty item cell.
#include <string>

#include "tools/art/avatar/Jobs.h"

namespace avatar {

constexpr int kCurrencyLevels = 6;  // the purchase popup shows up to six packs per currency

void addCurrencyJobs(const std::string& resources, Jobs& jobs);

}  // namespace avatar
