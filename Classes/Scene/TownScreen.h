#pragma once
#include "engine/base/Types.h"

namespace qe {
class Node;
}
class AvatarItem;
class FemaleAvatar;
class SelectColor;

// The pieces every town screen puts up the same way.
namespace TownScreen {
// The status bar, its top edge on the top of the visible area.
void addTopStatusBar(qe::Node* screen, int zOrder);
// The player's girl in her equipped outfit, idling; her skeleton is added to `screen`. Null
// (and nothing added) when her skeleton cannot be read.
FemaleAvatar* addEquippedAvatar(qe::Node* screen, const qe::Vec2& position, float scale, int zOrder);
// Takes every try-on off and puts the profile's equipped items back on.
void dressInEquippedItems(FemaleAvatar* avatar);
// A closet swatch recolours the item the player chose in the closet, and only while the girl wears
// it: with nothing chosen (or the choice not tried on) the outfit she came in with keeps its colour.
void recolourChosenItem(FemaleAvatar* avatar, const AvatarItem* chosen, const SelectColor* selection);
}  // namespace TownScreen
