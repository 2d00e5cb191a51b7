// Accessories: hand bags, shoulder bags, necklaces and head accessories (bows, bands, hats,
// tiaras, flowers, ears).
#include <cmath>

#include "tools/art/avatar/Figure.h"
#include "tools/art/avatar/ItemPainter.h"
#include "tools/art/avatar/Shapes.h"

namespace avatar {

namespace {

using artkit::Blend;

// Shared by the bag bodies and by the head pieces other than the tiara, so a change here alters
// all of them.
const Shade kLeather{128, -30, -66, 1.8};

// Bag shape (3), size (2) and trim (4) from the item number.
struct BagLook {
    int style, size, trim;
};
// The three calls must pass the same list of choices, or the parts would be split from the number
// differently. 3 * 2 * 4 gives 24 distinct looks.
BagLook bagLook(int n) { return {digit(n, {3, 2, 4}, 0), digit(n, {3, 2, 4}, 1), digit(n, {3, 2, 4}, 2)}; }

// y grows upwards, so centre.y + h / 2 is the top edge. The body has to be filled first, since the
// Atop fills after it only colour pixels that are already painted. Style 1 flares downwards: its
// lower corners lie 0.6 w from the centre against 0.5 w at the top.
void paintBagBody(Canvas& c, Point centre, double w, double h, int style, int trim) {
    Path bag;
    if (style == 0)
        bag.roundRect(centre.x - w / 2, centre.y - h / 2, w, h, 8);
    else if (style == 1)
        bag.smoothClosed({{centre.x - w / 2, centre.y + h / 2},
                          {centre.x + w / 2, centre.y + h / 2},
                          {centre.x + w * 0.6, centre.y - h / 2},
                          {centre.x - w * 0.6, centre.y - h / 2}},
                         0.3);
    else
        bag.ellipse(centre, w / 2, h / 2);
    fillShadedVertical(c, bag, centre.y - h / 2, centre.y + h / 2, kLeather);
    // Flap and clasp.
    Path flap;
    // The flap's lower edge is a curve whose middle lies a quarter of the way up from the centre
    // to the flap's top. For h = 34 the top is 15 above the centre and the middle 3.75, so the
    // clasp, at 34 * 0.12 = 4.08, sits on that edge.
    flap.moveTo({centre.x - w / 2 + 2, centre.y + h / 2 - 2})
        .lineTo({centre.x + w / 2 - 2, centre.y + h / 2 - 2})
        .cubicTo({centre.x + w / 2 - 4, centre.y}, {centre.x - w / 2 + 4, centre.y},
                 {centre.x - w / 2 + 2, centre.y + h / 2 - 2})
        .close();
    c.fill(flap, Color::grey(112), Blend::Atop);
    c.fill(Path().ellipse({centre.x, centre.y + h * 0.12}, 3.5, 3.5), Color::grey(230));
    // The band is twice the bag's width so that it also spans the flared shape; Atop trims it to
    // what is painted. Trim 0 adds nothing.
    if (trim == 1)
        c.fill(Path().rect(centre.x - w, centre.y - h * 0.3, 2 * w, h * 0.14), Color::grey(200), Blend::Atop);
    if (trim == 2)
        c.stroke(Path().roundRect(centre.x - w / 2 + 4, centre.y - h / 2 + 4, w - 8, h - 8, 5), 1.2,
                 Color::grey(190, 0.9), Blend::Atop);
    if (trim == 3) {
        Point b{centre.x + w * 0.3, centre.y + h * 0.3};
        Path bow;
        bow.polygon({b, {b.x - 9, b.y + 6}, {b.x - 9, b.y - 6}})
            .polygon({b, {b.x + 9, b.y - 6}, {b.x + 9, b.y + 6}})
            .ellipse(b, 2.6, 2.6);
        c.fill(bow, Color::grey(205));
        outline(c, bow, 80, 1.0);
    }
}

void paintHandBag(Canvas& c, int n) {
    Point hand{-80, 272};
    BagLook look = bagLook(n);
    double w = 46 + look.size * 12, h = 34 + look.size * 8;
    // The top edge is at hand.y - 30 = 242 for both sizes, so a larger bag only grows downwards
    // and sideways.
    Point body{hand.x - 6, hand.y - 30 - h / 2};
    Path handle;
    // The ends start 2 below the bag's top edge and are covered by the body painted later. With
    // ends at 240 and control points at 284 the loop peaks at 0.25 * 240 + 0.75 * 284 = 273, level
    // with the hand at 272.
    handle.moveTo({body.x - w * 0.3, body.y + h / 2 - 2})
        .cubicTo({body.x - w * 0.3, hand.y + 12}, {body.x + w * 0.3, hand.y + 12},
                 {body.x + w * 0.3, body.y + h / 2 - 2});
    // The wide dark stroke under the narrower light one leaves a rim of about 1.15 on each side.
    c.stroke(handle, 4.5, Color::grey(70));
    c.stroke(handle, 2.2, Color::grey(128));
    paintBagBody(c, body, w, h, look.style, look.trim);
}

void paintShoulderBag(Canvas& c, int n) {
    BagLook look = bagLook(n);
    Point body{-100, 296};
    Path strap;
    // The strap ends at y = 318, exactly the top of the small bag (296 + 22). The large one
    // reaches 323 and covers the end, which is why the strap is drawn first.
    strap.moveTo({46, 494}).cubicTo({10, 440}, {-60, 360}, {-88, 318});
    c.stroke(strap, 6, Color::grey(66));
    c.stroke(strap, 3.5, Color::grey(128));
    paintBagBody(c, body, 56 + look.size * 14, 44 + look.size * 10, look.style, look.trim);
}

void paintNecklace(Canvas& c, int n) {
    int style = digit(n, {4, 2, 2}, 0);
    bool beads = digit(n, {4, 2, 2}, 2) == 1;
    Path chain;
    // The lowest point of the chain is 478, or 464 for the longer one; the pendant hangs from the
    // same value.
    double drop = 478 - digit(n, {4, 2, 2}, 1) * 14;
    chain.moveTo({-20, 514}).cubicTo({-20, 494}, {-10, drop}, {0, drop}).cubicTo({10, drop}, {20, 494}, {20, 514});
    if (beads) {
        Path dots;
        // Steps of 1/16 place 17 beads on each half, both ends included, so the halves meet at the
        // bottom. The slack in the bound keeps t = 1 in the loop.
        for (double t = 0; t <= 1.0001; t += 0.0625) {
            double u = 1 - t;  // points on the chain's two cubic halves
            auto at = [&](Point a, Point b, Point c2, Point d) {
                return a * (u * u * u) + b * (3 * u * u * t) + c2 * (3 * u * t * t) + d * (t * t * t);
            };
            // These control points repeat the chain's, with the right half run from its outer end;
            // a change to the curve above must be made here as well.
            dots.ellipse(at({-20, 514}, {-20, 494}, {-10, drop}, {0, drop}), 2.2, 2.2);
            dots.ellipse(at({20, 514}, {20, 494}, {10, drop}, {0, drop}), 2.2, 2.2);
        }
        c.fill(dots, Color::grey(210));
        outline(c, dots, 90, 0.8);
    } else {
        c.stroke(chain, 2.6, Color::grey(80));
        c.stroke(chain, 1.4, Color::grey(200));
    }
    Point p{0, drop - 4};
    Path pendant;
    if (style == 0)
        pendant.ellipse(p, 6, 6);
    else if (style == 1)
        pendant.polygon({{p.x, p.y + 6}, {p.x + 6, p.y}, {p.x, p.y - 8}, {p.x - 6, p.y}});
    else if (style == 2) {
        // A heart: the tip is 9.6 below p and the notch between the lobes 3.6 above it.
        double k = 3;
        pendant.moveTo({p.x, p.y - 1.6 * k * 2})
            .cubicTo({p.x - 2.4 * k * 2, p.y}, {p.x - 1.2 * k * 2, p.y + 1.8 * k * 2}, {p.x, p.y + 0.6 * k * 2})
            .cubicTo({p.x + 1.2 * k * 2, p.y + 1.8 * k * 2}, {p.x + 2.4 * k * 2, p.y}, {p.x, p.y - 1.6 * k * 2})
            .close();
    } else {
        // Seven drops from x = -16.5 to 16.5; the middle one is at drop + 4 and the outermost at
        // drop - 2.3.
        for (int i = -3; i <= 3; ++i) pendant.ellipse({i * 5.5, drop + 4 - std::abs(i) * 1.5 - 0.2 * i * i}, 2.6, 2.6);
    }
    c.fill(pendant, Paint::radial({p.x - 2, p.y + 2}, 9, 9, {{0, Color::grey(210)}, {1, Color::grey(110)}}));
    outline(c, pendant, 60, 1.2);
}

void paintHeadPiece(Canvas& c, int style);

void paintHeadAccessory(Canvas& c, int n) {
    int style = digit(n, {6, 4}, 0);
    int finish = digit(n, {6, 4}, 1);  // plain, large, dotted, striped
    artkit::Affine saved = c.transform();
    if (finish == 1) {  // the same piece a size larger, about the top of the head
        // Shifting y = 690 to the origin before scaling keeps that height fixed: a point at 722
        // moves to 690 + 32 * 1.15 = 726.8.
        c.setTransform(saved * artkit::Affine::translate(0, 690) * artkit::Affine::scale(1.15, 1.15) *
                       artkit::Affine::translate(0, -690));
    }
    paintHeadPiece(c, style);
    // Patterns go on after the piece, over a box that takes in all six shapes.
    if (finish == 2) applyPattern(c, Pattern::Dots, -140, 560, 140, 800, 0.8);
    if (finish == 3) applyPattern(c, Pattern::Stripes, -140, 560, 140, 800, 0.7);
    c.setTransform(saved);
}

void paintHeadPiece(Canvas& c, int style) {
    Path shape;
    switch (style) {
        case 0: {  // big bow on the side
            Point b{-44, 690};
            shape.polygon({b, {b.x - 30, b.y + 18}, {b.x - 28, b.y - 16}})
                .polygon({b, {b.x + 28, b.y + 20}, {b.x + 30, b.y - 14}});
            fillShaded(c, shape, b.x - 30, b.x + 30, kLeather);
            // The knot is painted last to hide the point where the two loops meet.
            Path knot = Path().ellipse(b, 7, 8);
            fillShaded(c, knot, b.x - 7, b.x + 7, kLeather);
            return;
        }
        case 1: {  // headband
            // The outline runs over the outer arc and back along the inner one, leaving a strip 8
            // wide at the ends and 10 thick at the top.
            shape.moveTo({-68, 640})
                .cubicTo({-70, 700}, {-40, 722}, {0, 722})
                .cubicTo({40, 722}, {70, 700}, {68, 640})
                .lineTo({60, 640})
                .cubicTo({62, 692}, {36, 712}, {0, 712})
                .cubicTo({-36, 712}, {-62, 692}, {-60, 640})
                .close();
            fillShadedVertical(c, shape, 640, 722, kLeather);
            return;
        }
        case 2: {  // sun hat
            Path brim = Path().ellipse({0, 692}, 104, 18);
            Path crown = Path().smoothClosed({{-50, 694}, {-46, 744}, {0, 758}, {46, 744}, {50, 694}}, 0.8);
            fillShadedVertical(c, brim, 674, 710, kLeather);
            fillShaded(c, crown, -52, 52, kLeather);
            c.fill(Path().rect(-50, 696, 100, 12), Color::grey(96), Blend::Atop);
            return;
        }
        case 3: {  // tiara
            shape.moveTo({-44, 700});
            // Odd steps are valleys at 706, even ones peaks that rise towards the middle: 708 at i
            // = 0, 715 at i = 2 and 722 at i = 4.
            for (int i = 0; i <= 8; ++i) shape.lineTo({-44 + i * 11.0, 700 + (i % 2 ? 6 : 22 - std::abs(i - 4) * 3.5)});
            shape.lineTo({44, 700}).cubicTo({20, 694}, {-20, 694}, {-44, 700}).close();
            c.fill(shape, Paint::linear({0, 700}, {0, 722}, {{0, Color::grey(150)}, {1, Color::grey(215)}}));
            outline(c, shape, 70, 1.3);
            c.fill(Path().ellipse({0, 712}, 4, 5), Color::grey(240));
            return;
        }
        case 4: {  // flower clip
            Point f{48, 676};
            for (int i = 0; i < 5; ++i) {
                // Petals stand 72 degrees apart on a ring of radius 11. With their own radius of 9
                // they reach 20 from the centre, the range the shading uses, and leave a gap of 2
                // that the disc covers.
                double a = i * 2 * M_PI / 5 + 0.3;
                shape.ellipse({f.x + 11 * std::cos(a), f.y + 11 * std::sin(a)}, 9, 9);
            }
            fillShaded(c, shape, f.x - 20, f.x + 20, kLeather);
            c.fill(Path().ellipse(f, 6, 6), Color::grey(230));
            return;
        }
        default: {  // cat ears
            for (int s : {-1, 1}) {
                Path ear = Path().smoothClosed({{s * 26.0, 700}, {s * 62.0, 680}, {s * 58.0, 740}}, 0.3);
                // Multiplying by s mirrors the ear and its shading range together, so both ears
                // shade from the inner side outwards.
                fillShaded(c, ear, s * 26.0, s * 62.0, kLeather);
                c.fill(Path().smoothClosed({{s * 34.0, 702}, {s * 54.0, 690}, {s * 54.0, 728}}, 0.3), Color::grey(175));
            }
            return;
        }
    }
}

// Wings behind the back: butterfly, feathered, fairy or bat, by item number.
void paintWings(Canvas& c, int n) {
    int style = digit(n, {4, 2}, 0);
    artkit::Affine saved = c.transform();
    if (digit(n, {4, 2}, 1) == 1)  // grand wings, spread about the shoulder blades
        c.setTransform(saved * artkit::Affine::translate(0, 470) * artkit::Affine::scale(1.1, 1.15) *
                       artkit::Affine::translate(0, -470));
    for (int s : {-1, 1}) {
        Path wing;
        if (style == 0) {
            wing.smoothClosed({{s * 10.0, 470}, {s * 120.0, 600}, {s * 180.0, 560}, {s * 150.0, 470}}, 0.9);
            wing.smoothClosed({{s * 10.0, 450}, {s * 130.0, 420}, {s * 120.0, 340}, {s * 60.0, 360}}, 0.9);
        } else if (style == 1) {
            std::vector<Point> pts{{s * 10.0, 480}};
            // Six feather tips step outwards and down, from (60, 600) to (170, 430).
            for (int i = 0; i < 6; ++i) pts.push_back({s * (60.0 + i * 22), 600 - i * 34.0});
            pts.push_back({s * 70.0, 420});
            wing.smoothClosed(pts, 0.7);
        } else if (style == 2) {
            wing.smoothClosed({{s * 10.0, 470}, {s * 90.0, 620}, {s * 150.0, 610}, {s * 100.0, 480}}, 0.9);
            wing.smoothClosed({{s * 10.0, 450}, {s * 100.0, 400}, {s * 90.0, 350}}, 0.9);
        } else {
            wing.moveTo({s * 10.0, 480}).lineTo({s * 90.0, 600}).lineTo({s * 180.0, 560});
            // Three scallops form the lower edge, ending at x = 140, 100 and 60 before the outline
            // closes at the shoulder.
            for (int i = 0; i < 3; ++i)
                wing.quadTo({s * (160.0 - i * 40), 500.0}, {s * (140.0 - i * 40), 470.0 - i * 10});
            wing.close();
        }
        // Each wing gets its own layer so that the 0.75 opacity of style 2 applies to the finished
        // wing, not separately to its lobes and veins where they overlap. The layer takes over the
        // canvas's size and transform to keep the wing in place.
        Canvas layer(c.width(), c.height());
        layer.setTransform(c.transform());
        fillShaded(layer, wing, s * 10.0, s * 180.0, {150, -30, -80, 1.8});
        for (int i = 0; i < 4; ++i)
            curve(layer, {s * 12.0, 465}, {s * 60.0, 470 + i * 20.0}, {s * 100.0, 480 + i * 25.0},
                  {s * (120.0 + i * 12), 440 + i * 40.0}, 110, 1.3, 0.6);
        c.draw(layer, 0, 0, style == 2 ? 0.75 : 1.0);
    }
    c.setTransform(saved);
}

}  // namespace

// Returns false, with nothing drawn, for a slot that is not one of these five names; true means a
// painter ran.
bool paintAccessoryPart(Canvas& c, const PartContext& p) {
    const std::string& s = p.slot;
    if (s == "bag_hand")
        paintHandBag(c, p.number);
    else if (s == "bag_shoulder")
        paintShoulderBag(c, p.number);
    else if (s == "necklace")
        paintNecklace(c, p.number);
    else if (s == "head_accessories")
        paintHeadAccessory(c, p.number);
    else if (s == "wings")
        paintWings(c, p.number);
    else
        return false;
    return true;
}

}  // namespace avatar
