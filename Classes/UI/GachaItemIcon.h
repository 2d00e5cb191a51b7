#pragma once

namespace qe {
class Node;
}
class DBGachaItem;

namespace GachaItemIcon {
// The icon of a gacha prize with its rarity stars, as the reel and the list of prizes show it:
// the avatar item in its first colour, or the pack with its amount. Autoreleased; null for a row
// naming nothing the catalogue has (asked without the assertion box).
qe::Node* create(const DBGachaItem* row);
}  // namespace GachaItemIcon
