#pragma once
#include "engine/base/Types.h"

namespace qe {
class Node;
}
class FemaleAvatar;
class TopStatusBar;

// The pieces every town screen puts up the same way.
namespace TownScreen {
// The status bar, its top edge on the top of the visible area; null when it could not be made.
TopStatusBar* addTopStatusBar(qe::Node* screen, int zOrder);
// The player's girl in her equipped outfit, idling; her skeleton is added to `screen`. Null
// (and nothing added) when her skeleton cannot be read.
FemaleAvatar* addEquippedAvatar(qe::Node* screen, const qe::Vec2& position, float scale, int zOrder);
// Takes every try-on off and puts the profile's equipped items back on.
void dressInEquippedItems(FemaleAvatar* avatar);
}  // namespace TownScreen
