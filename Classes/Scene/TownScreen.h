#pragma once
#include <functional>

#include "engine/base/Types.h"

namespace qe {
class Node;
class Ref;
}  // namespace qe
class AvatarItem;
class FemaleAvatar;
class SelectColor;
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
// The back button at the visible top left, in its own drag-tolerant menu.
void addBackButton(qe::Node* screen, int zOrder, std::function<void()> pressed);

// What a closet's notifications do to the girl beside it; objects of another kind are ignored.
void tryOn(FemaleAvatar* avatar, qe::Ref* avatarItem);
void takeOff(FemaleAvatar* avatar, qe::Ref* boxedCategoryID);
// A closet swatch recolours the item the player chose in the closet, and only while the girl wears
// it: with nothing chosen (or the choice not tried on) the outfit she came in with keeps its colour.
void recolourChosenItem(FemaleAvatar* avatar, const AvatarItem* chosen, const SelectColor* selection);
}  // namespace TownScreen
