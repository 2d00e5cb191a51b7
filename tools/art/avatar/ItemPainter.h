#pragma once
// Draws one picture of one item: the part of a catalogue item that hangs in one slot.
//
// Painters draw in figure units on a canvas whose transform the caller sets (a slot frame for an
// attachment, a fitted box for an icon). They draw grey shades around mid grey so that palette
// recolouring gives the item its colour; the item number picks the shape variation.
#include <set>
#include <string>

#include "tools/art/kit/Canvas.h"

namespace avatar {

struct PartContext {
    std::string category;             // catalogue category name ("top", "hair", ...)
    int number = 1;                   // the number in the item id ("top_7" → 7)
    int subId = 0;                    // the part set: the cut (tee, tank, jacket...; skirt, trousers...)
    std::string slot;                 // the slot being drawn
    std::set<std::string> itemSlots;  // every slot the item fills (a top with arm parts has long sleeves)
    bool has(const std::string& s) const { return itemSlots.count(s) != 0; }
};

// False when no painter knows the slot (the caller reports it).
bool paintItemPart(artkit::Canvas& canvas, const PartContext& part);

// The painters behind paintItemPart, one per kind of item.
bool paintBodyPart(artkit::Canvas& canvas, const PartContext& part);
bool paintFacePart(artkit::Canvas& canvas, const PartContext& part);
bool paintHairPart(artkit::Canvas& canvas, const PartContext& part);
bool paintClothesPart(artkit::Canvas& canvas, const PartContext& part);
bool paintShoesPart(artkit::Canvas& canvas, const PartContext& part);
bool paintAccessoryPart(artkit::Canvas& canvas, const PartContext& part);

// Shoes seen from the side for their icon (the avatar wears them seen from the front, which reads
// poorly on its own): a pair in a box of about 130 × 110 units with the soles at y = 0.
void paintShoesIcon(artkit::Canvas& canvas, const PartContext& part);

// Which side a slot is on: -1 viewer's left, +1 right, 0 centre.
int slotSide(const std::string& slot);

}  // namespace avatar
