/*
 * Draws a small pictogram for each closet category and supplies the list of category names. Each
 * painter takes the canvas, an ink colour and an accent, and lays its shapes around x = 19 in
 * fixed coordinates, later shapes covering earlier ones. The table in painters() ties names to
 * painters: closetCategories copies its names, and categoryPictogram looks a name up in it and
 * calls the painter. A new category therefore needs a painter and one table row, placed where its
 * position in the list should be.
 */
#include "tools/uiart/CategoryIcons.h"

#include <cmath>

namespace uiart {

namespace {

// The control points lie h above and 0.8h below the centre line, but a cubic reaches only three
// quarters of that. With h = 11 the lid rises 8.25 and the lower edge drops 6.6, so the eye is
// taller above its corners than below.
Path almondEye(Point c, double w, double h) {
    Path eye;
    eye.moveTo({c.x - w / 2, c.y})
        .cubicTo({c.x - w / 4, c.y - h}, {c.x + w / 4, c.y - h}, {c.x + w / 2, c.y})
        .cubicTo({c.x + w / 4, c.y + h * 0.8}, {c.x - w / 4, c.y + h * 0.8}, {c.x - w / 2, c.y})
        .close();
    return eye;
}

void eyeShape(Canvas& c, Color ink, Color accent) {
    Path eye = almondEye({19, 19}, 24, 11);
    c.fill(eye, hex(0xffffff));
    c.stroke(eye, 1.8, ink);
    c.fill(Path().ellipse({19, 19}, 4.5, 4.5), accent);
    for (int i = 0; i < 4; ++i) {
        double x = 10 + i * 6.0;
        // The lashes stand at x = 10, 16, 22 and 28. The middle two start 1.5 higher to follow the
        // lid, and the tips shift by -1.5, -0.5, 0.5 and 1.5 so that they fan outwards.
        c.stroke(Path()
                     .moveTo({x, 12.5 - (i == 1 || i == 2 ? 1.5 : 0)})
                     .lineTo({x - 1.5 + i, 8.5 - (i == 1 || i == 2 ? 1.5 : 0)}),
                 1.4, ink);
    }
}

void eyeBall(Canvas& c, Color ink, Color accent) {
    c.fill(Path().ellipse({19, 18}, 11, 11), hex(0xffffff));
    c.stroke(Path().ellipse({19, 18}, 11, 11), 1.6, ink);
    c.fill(Path().ellipse({19, 18}, 7, 7),
           Paint::radial({19, 18}, 7, 7, {{0, mix(accent, hex(0xffffff), 0.3)}, {1, accent}}));
    c.fill(Path().ellipse({19, 18}, 3.2, 3.2), ink);
    // The highlight overlaps the pupil's edge, so it has to be painted after it.
    c.fill(Path().ellipse({16.5, 15.5}, 1.8, 1.8), hex(0xffffff));
}

void eyeShadow(Canvas& c, Color ink, Color accent) {
    Path lid;
    // The lid is a crescent: the outer arc peaks at y = 11.25 and the inner one at 16.5, leaving a
    // band about 5 units thick in the middle.
    lid.moveTo({7, 21}).cubicTo({11, 8}, {27, 8}, {31, 21}).cubicTo({26, 15}, {12, 15}, {7, 21}).close();
    c.fill(lid, Paint::linear({7, 0}, {31, 0}, {{0, accent}, {1, mix(accent, hex(0xffffff), 0.5)}}));
    c.stroke(Path().moveTo({7, 21}).cubicTo({12, 27}, {26, 27}, {31, 21}), 1.8, ink);
    // This is the crescent's inner edge drawn the other way, so the line covers the seam between
    // shadow and eye. Change both curves together.
    c.stroke(Path().moveTo({7, 21}).cubicTo({12, 15}, {26, 15}, {31, 21}), 1.8, ink);
    sparkle(c, {29, 10}, 3.5, ink);
}

// The accent is unused, but the parameter must stay for the function to fit the Painter type.
void body(Canvas& c, Color ink, Color) {
    c.fill(Path().ellipse({19, 9}, 4.5, 4.5), ink);
    Path torso;
    torso.moveTo({13, 15})
        .lineTo({25, 15})
        .cubicTo({27, 15}, {28, 17}, {28, 19})
        .lineTo({27, 25})
        .lineTo({24, 25})
        .lineTo({23, 32})
        .lineTo({15, 32})
        .lineTo({14, 25})
        .lineTo({11, 25})
        .lineTo({10, 19})
        .cubicTo({10, 17}, {11, 15}, {13, 15})
        .close();
    c.fill(torso, ink);
}

void lip(Canvas& c, Color ink, Color accent) {
    Path upper;
    // The two curves meet at {19, 15}, below their control points, which makes the dip in the
    // middle of the upper lip.
    upper.moveTo({6, 19}).cubicTo({10, 13}, {15, 11}, {19, 15}).cubicTo({23, 11}, {28, 13}, {32, 19}).close();
    Path lower;
    lower.moveTo({6, 19}).lineTo({32, 19}).cubicTo({27, 27}, {11, 27}, {6, 19}).close();
    c.fill(upper, accent);
    c.fill(lower, mix(accent, hex(0xffffff), 0.2));
    // Both lips share the edge at y = 19. Outlining only after both fills keeps the lower fill
    // from covering half of the upper lip's line.
    c.stroke(upper, 1.4, ink);
    c.stroke(lower, 1.4, ink);
    c.fill(Path().ellipse({22, 22}, 3, 1.2), hex(0xffffff, 0.8));
}

void rouge(Canvas& c, Color ink, Color accent) {
    // The face is only outlined, so whatever lies behind the icon shows through it.
    c.stroke(Path().ellipse({19, 18}, 12, 12.5), 1.6, ink);
    for (double x : {12.5, 25.5}) c.fill(Path().ellipse({x, 21}, 4, 2.6), accent.withAlpha(0.85));
    c.fill(Path().ellipse({15, 15}, 1.3, 1.6).ellipse({23, 15}, 1.3, 1.6), ink);
    c.stroke(Path().moveTo({16, 24.5}).quadTo({19, 26.5}, {22, 24.5}), 1.2, ink);
}

void hair(Canvas& c, Color ink, Color accent) {
    Path h;
    // One closed outline runs down the outer left side, back up along the face, across the fringe
    // and down the right strand. The face stays an open gap between the strands, not a shape
    // painted on top.
    h.moveTo({19, 5})
        .cubicTo({8, 5}, {6, 14}, {7, 22})
        .cubicTo({7.5, 27}, {6, 31}, {5, 33})
        .lineTo({13, 33})
        .cubicTo({11, 27}, {11, 20}, {13, 15})
        .cubicTo({18, 16}, {23, 13}, {25, 11})
        .cubicTo({27, 17}, {27, 26}, {25, 33})
        .lineTo({33, 33})
        .cubicTo({32, 30}, {31, 27}, {31, 22})
        .cubicTo({32, 14}, {30, 5}, {19, 5})
        .close();
    c.fill(h, ink);
    c.stroke(Path().moveTo({14, 9}).quadTo({18, 7}, {22, 8}), 1.2, accent);
}

void headAccessory(Canvas& c, Color ink, Color accent) {
    Path left = Path().polygon({{19, 18}, {6, 10}, {5, 26}});
    Path right = Path().polygon({{19, 18}, {32, 10}, {33, 26}});
    c.fill(left, accent);
    c.fill(right, accent);
    c.stroke(left, 1.4, ink);
    c.stroke(right, 1.4, ink);
    // The knot is centred on {19, 18}, where the points of both loops meet, and goes last to hide
    // their crossing outlines.
    c.fill(Path().roundRect(15.5, 14, 7, 8, 2.5), ink);
}

void top(Canvas& c, Color ink, Color) {
    Path tee = Path().polygon({{13, 7},
                               {16, 9},
                               {22, 9},
                               {25, 7},
                               {33, 12},
                               {30, 18},
                               {27, 16.5},
                               {27, 31},
                               {11, 31},
                               {11, 16.5},
                               {8, 18},
                               {5, 12}});
    c.fill(tee, ink);
    // The ellipse spans x = 16 to 22, exactly the flat neck edge of the outline, so the two need
    // to move together.
    c.fill(Path().ellipse({19, 9}, 3, 1.6), hex(0xffffff, 0.7));
}

void bottom(Canvas& c, Color ink, Color accent) {
    Path skirt = Path().polygon({{12, 8}, {26, 8}, {32, 30}, {6, 30}});
    c.fill(skirt, ink);
    c.fill(Path().rect(12, 8, 14, 3.5), accent);
    // The pleats start just under the waistband, which ends at y = 11.5, and spread with the
    // skirt: the one at x = 14 ends at 11, the middle one stays at 19 and the one at 24 ends at
    // 27.
    for (double x : {14.0, 19.0, 24.0})
        c.stroke(Path().moveTo({x, 12}).lineTo({x + (x - 19) * 0.6, 30}), 0.9, hex(0xffffff, 0.6));
}

void onePiece(Canvas& c, Color ink, Color accent) {
    Path dress;
    dress.moveTo({14, 5})
        .lineTo({16, 10})
        .lineTo({22, 10})
        .lineTo({24, 5})
        .lineTo({26, 6})
        .lineTo({24, 15})
        .lineTo({23, 17})
        .cubicTo({28, 22}, {31, 28}, {32, 33})
        .lineTo({6, 33})
        .cubicTo({7, 28}, {10, 22}, {15, 17})
        .lineTo({14, 15})
        .lineTo({12, 6})
        .close();
    c.fill(dress, ink);
    // The belt sits where the bodice narrows from 10 units wide to 8, just above the flare of the
    // skirt.
    c.fill(Path().rect(14.5, 15, 9, 2.5), accent);
}

void shoes(Canvas& c, Color ink, Color accent) {
    Path shoe;
    shoe.moveTo({6, 12})
        .cubicTo({8, 11}, {10, 12}, {11, 14})
        .cubicTo({15, 20}, {22, 23}, {30, 23})
        .cubicTo({33, 23}, {34, 26}, {32, 27})
        .lineTo({14, 27})
        .lineTo({10, 20})
        .lineTo({8, 29})
        .lineTo({6, 29})
        .close();
    c.fill(shoe, ink);
    c.fill(Path().ellipse({24, 21.5}, 2.5, 1.6), accent);
}

void leggings(Canvas& c, Color ink, Color accent) {
    Path legs;
    legs.moveTo({11, 5})
        .lineTo({27, 5})
        .lineTo({26, 20})
        .lineTo({25, 32})
        .lineTo({29, 33})
        .lineTo({21, 33})
        .lineTo({20.5, 12})
        .lineTo({18.5, 12})
        .lineTo({17, 33})
        .lineTo({9, 33})
        .lineTo({13, 32})
        .lineTo({12, 20})
        .close();
    c.fill(legs, ink);
    c.fill(Path().rect(11, 5, 16, 3), accent);
}

void bag(Canvas& c, Color ink, Color accent) {
    // The handle ends at y = 15, one unit inside the body's top edge, so the body must be painted
    // afterwards to cover its ends.
    c.stroke(Path().moveTo({13, 15}).cubicTo({13, 5}, {25, 5}, {25, 15}), 2.2, ink);
    Path b = Path().roundRect(7, 14, 24, 18, 4);
    c.fill(b, ink);
    c.fill(Path().rect(7, 19, 24, 2.5), accent);
    c.fill(Path().roundRect(17, 18, 4, 5, 1), hex(0xffd23a));
}

void necklace(Canvas& c, Color ink, Color accent) {
    c.stroke(Path().moveTo({8, 7}).cubicTo({8, 22}, {30, 22}, {30, 7}), 1.6, ink);
    // Starting at 1 and stopping before 7 leaves out both ends of the chain. The beads follow a
    // sine arc of their own, 12 units deep, so reshaping the chain does not move them; bead 3
    // lands at about {17.4, 18.7}.
    for (int i = 1; i < 7; ++i) {
        double t = i / 7.0, x = 8 + 22 * t, y = 7 + 15 * std::sin(t * M_PI) * 0.8;
        c.fill(Path().ellipse({x, y}, 1.5, 1.5), ink);
    }
    Path gem = Path().polygon({{19, 21}, {24, 25}, {19, 32}, {14, 25}});
    c.fill(gem, accent);
    c.stroke(gem, 1.2, ink);
}

void wings(Canvas& c, Color ink, Color accent) {
    for (int side = 0; side < 2; ++side) {
        // Every horizontal offset is multiplied by dir, so one outline serves both wings: an
        // offset of 15 gives x = 4 on the left and 34 on the right.
        double dir = side ? 1 : -1;
        Path w;
        w.moveTo({19, 18})
            .cubicTo({19 + dir * 6, 4}, {19 + dir * 16, 4}, {19 + dir * 15, 12})
            .cubicTo({19 + dir * 15, 17}, {19 + dir * 10, 19}, {19, 18})
            .cubicTo({19 + dir * 12, 20}, {19 + dir * 14, 28}, {19 + dir * 8, 30})
            .cubicTo({19 + dir * 4, 30}, {19 + dir * 1, 24}, {19, 18})
            .close();
        c.fill(w, accent);
        c.stroke(w, 1.4, ink);
    }
    // Painted last, the slim body hides the point where the two wings meet.
    c.fill(Path().ellipse({19, 18}, 1.8, 5), ink);
}

// One painter per category, in the catalogue's id order; the list of names is read from here too,
// so that no category can be listed without its pictogram.
using Painter = void (*)(Canvas&, Color, Color);
const std::vector<std::pair<std::string, Painter>>& painters() {
    // Built on the first call and kept for the whole run, so returned references stay valid. A
    // vector keeps the rows in the written order, which a map sorted by name would lose.
    static const std::vector<std::pair<std::string, Painter>> table = {{"eye_shape", eyeShape},
                                                                       {"eye_ball", eyeBall},
                                                                       {"eye_shadow", eyeShadow},
                                                                       {"body", body},
                                                                       {"lip", lip},
                                                                       {"rouge", rouge},
                                                                       {"hair", hair},
                                                                       {"head_accessories", headAccessory},
                                                                       {"top", top},
                                                                       {"bottom", bottom},
                                                                       {"one_piece", onePiece},
                                                                       {"shoes", shoes},
                                                                       {"leggings", leggings},
                                                                       {"bag", bag},
                                                                       {"necklace", necklace},
                                                                       {"wings", wings}};
    return table;
}

}  // namespace

const std::vector<std::string>& closetCategories() {
    // The names are copied once, in table order, so an index here matches the painter's row: hair
    // is 6 in both.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& entry : painters()) out.push_back(entry.first);
        return out;
    }();
    return names;
}

void categoryPictogram(Canvas& c, const std::string& category, Color ink, Color accent) {
    // Names must match exactly, and an unknown one draws nothing and reports no error. The loop
    // does not stop at a match, so a name listed twice would have both painters draw over each
    // other.
    for (const auto& [name, paint] : painters())
        if (name == category) paint(c, ink, accent);
}

}  // namespace uiart
