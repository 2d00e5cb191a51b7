#pragma once

// How a recoloured item sprite turns its art into the item's colours. A plain integer (any
// value may arrive from a caller); unknown values behave as HUE_SHIFT.
enum COLOR_MODE : int {
    HUE_SHIFT = 0,       // the first colour's hue on every palette entry
    REPLACE_PLTE = 1,    // key colours in the palette replaced by the item's colours
    GRAYSCALE_PLTE = 2,  // grey palette shaded around the first colour: every item of the game
    REPLACE_PIXEL = 3,   // key colours replaced pixel by pixel
};
