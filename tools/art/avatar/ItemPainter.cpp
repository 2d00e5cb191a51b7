/*
 * Routes one item part to the painter for its kind. The category decides first, then exact slot
 * names, then the accessory painter's answer, and last the slot's prefix, so the order of the
 * tests matters.
 */
#include "tools/art/avatar/ItemPainter.h"

namespace avatar {

int slotSide(const std::string& slot) {
    // The short form needs both underscores: "arm_l_up" gives -1, but a name ending in "_l" gives
    // 0.
    for (const char* left : {"left", "_l_"})
        if (slot.find(left) != std::string::npos) return -1;
    for (const char* right : {"right", "_r_"})
        if (slot.find(right) != std::string::npos) return 1;
    return 0;
}

bool paintItemPart(artkit::Canvas& canvas, const PartContext& part) {
    const std::string& c = part.category;
    const std::string& s = part.slot;
    if (c == "body") return paintBodyPart(canvas, part);
    if (c == "hair") return paintHairPart(canvas, part);
    if (c == "shoes") return paintShoesPart(canvas, part);
    if (c == "top" || c == "bottom" || c == "one_piece" || c == "leggings" || c == "dress" || c == "coat")
        return paintClothesPart(canvas, part);
    if (c == "wings" || s == "wings") return paintAccessoryPart(canvas, part);
    if (s == "eye_shape" || s == "eye_ball" || s == "eye_shadow" || s == "lip" || s == "rouge")
        return paintFacePart(canvas, part);
    // A true result ends the search; false lets the slot prefixes below choose the painter, with
    // the body painter as last resort.
    if (paintAccessoryPart(canvas, part)) return true;
    // A category of its own that reuses a common slot draws by its slot.
    if (s.rfind("top_", 0) == 0 || s.rfind("bottom_", 0) == 0 || s.rfind("one_piece_", 0) == 0 ||
        s.rfind("leggings_", 0) == 0)
        return paintClothesPart(canvas, part);
    if (s.rfind("shoes_", 0) == 0) return paintShoesPart(canvas, part);
    if (s.rfind("hair_", 0) == 0) return paintHairPart(canvas, part);
    return paintBodyPart(canvas, part);
}

}  // namespace avatar
