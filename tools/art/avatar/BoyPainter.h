#pragma once
// Paints one boyfriend's body parts in full colour. Each boyfriend id gets his own skin tone, hair
// style and colour, eyes and outfit, so that every one is a distinct young man.
#include <cstdint>
#include <string>

#include "tools/art/kit/Canvas.h"

namespace avatar {

struct BoyLook {
    uint32_t skin, hair, eyes, shirt, trousers, shoes;
    int hairStyle;   // 0 crew cut, 1 side part, 2 messy, 3 curls, 4 long tied back, 5 quiff
    int shirtStyle;  // 0 tee, 1 shirt with collar, 2 jacket over tee, 3 hoodie
    bool longSleeves, glasses, stubble;
    double jaw;  // width of the lower face, 1 = average
};
BoyLook boyLook(int boyfriendId);

// Draws the slot `slot` of the boy's figure; the canvas transform maps the girl's figure units
// (the boy figure is the girl's scaled by 1.12 × 1.08). False for an unknown slot.
bool paintBoyPart(artkit::Canvas& canvas, const BoyLook& look, const std::string& slot);

}  // namespace avatar
