// Shoes seen from the front: flats, heels, trainers, sandals, bar shoes; boots when the item has
// lower-leg parts (the shafts).
#include <cmath>

#include "tools/art/avatar/ItemPainter.h"
#include "tools/art/avatar/Shapes.h"

namespace avatar {

namespace {

using artkit::Blend;

const Shade kLeather{128, -30, -68, 1.8};

// Digits of the item number: shape (flats: ballet, trainers, sandals, bar shoes; heels: pointed,
// round, peep toe, sling-back; boots: shaft height), trim (none, bow, toe cap / laces, buckle) and
// sole (thin, platform / flat, heeled boots).
// A last digit makes the leather glossy (boots: a folded cuff).
struct ShoeLook {
    int shape, trim, sole;
    bool gloss;
};
ShoeLook shoeLook(int n) {
    const std::initializer_list<int> radix = {4, 3, 2, 2};
    return {digit(n, radix, 0), digit(n, radix, 1), digit(n, radix, 2), digit(n, radix, 3) == 1};
}

void paintShoe(Canvas& c, int side, int style, bool boot, const ShoeLook& look) {
    double s = side, x = 22 * s;
    Path shoe;
    switch (style) {
        case 1:  // heels: a narrow toe box and the heel behind
            if (look.shape == 1)
                shoe.smoothClosed({{x - 12, 34}, {x + 12, 34}, {x + 13, 10}, {x + 7, -3}, {x - 7, -3}, {x - 13, 10}},
                                  0.8);
            else
                shoe.smoothClosed({{x - 12, 34}, {x + 12, 34}, {x + 11, 12}, {x + 3, -2}, {x - 3, -2}, {x - 11, 12}},
                                  0.7);
            break;
        case 2:  // trainers
            shoe.roundRect(x - 16, -4, 32, 40, 14);
            break;
        default:
            shoe.smoothClosed({{x - 12, 32}, {x + 12, 32}, {x + 14, 10}, {x + 8, -4}, {x - 8, -4}, {x - 14, 10}}, 0.8);
            break;
    }
    if (boot) shoe.append(Path().roundRect(x - 14, 14, 28, 42, 8));
    if (style == 1) {
        Path heel = Path().polygon({{x + 9 * s, 22}, {x + 14 * s, 22}, {x + 12 * s, -4}, {x + 10 * s, -4}});
        fillShadedVertical(c, heel, -4, 22, kLeather);
    }
    if (style == 3 && !boot) {                  // sandals: a sole and straps, the foot shows between them
        double thick = look.sole == 1 ? 6 : 0;  // platform sandals
        Path sole = Path().smoothClosed({{x - 14, 4 + thick}, {x + 14, 4 + thick}, {x + 15, -3}, {x - 15, -3}}, 0.5);
        fillShadedVertical(c, sole, -4, 6, {96, -20, -50, 1.4});
        Path straps;
        straps.roundRect(x - 14, 24, 28, 6, 3).roundRect(x - 13, 8, 26, 6, 3).roundRect(x - 3, 8, 6, 22, 3);
        straps.roundRect(x - 15, -4, 30, 5, 2);
        fillShadedVertical(c, straps, -4, 30, kLeather);
        if (look.gloss) c.fill(Path().rect(x - 12, 26, 24, 2), Color::grey(240, 0.9), Blend::Atop);
        return;
    }
    fillShadedVertical(c, shoe, -4, boot ? 56 : 36, kLeather);
    c.fill(Path().ellipse({x - 4 * s, 8}, 5, 3), Color::grey(190, 0.7), Blend::Atop);                       // toe shine
    if (style == 1 && look.shape == 2) c.fill(Path().ellipse({x, 4}, 4, 3), Color::grey(0), Blend::Erase);  // peep toe
    if (style == 1 && look.shape == 3) line(c, {{x - 12, 40}, {x + 12, 40}}, 96, 3);  // sling-back
    if (look.trim == 2 && !boot) c.fill(Path().ellipse({x, 2}, 16, 9), Color::grey(200, 0.9), Blend::Atop);  // toe cap
    if (style == 2) {
        c.fill(Path().rect(x - 18, -6, 36, 9), Color::grey(235), Blend::Atop);  // white sole
        for (int i = 0; i < 3; ++i) line(c, {{x - 6, 28.0 - i * 6}, {x + 6, 24.0 - i * 6}}, 230, 1.6);
    }
    if (style == 4) {  // bar strap with a buckle
        c.fill(Path().roundRect(x - 15, 30, 30, 5, 2), Color::grey(100));
        c.fill(Path().rect(x + 6 * s - 2, 29, 4, 7), Color::grey(225));
    }
    if (look.sole == 1 && !boot) c.fill(Path().rect(x - 20, -6, 40, 7), Color::grey(70), Blend::Atop);  // platform
    if (look.gloss && !boot) c.fill(Path().ellipse({x + 5 * s, 20}, 3, 8), Color::grey(245, 0.9), Blend::Atop);
    if (look.trim == 1 && !boot) {  // bow
        Point b{x, 28};
        Path bow;
        bow.polygon({b, {b.x - 8, b.y + 5}, {b.x - 8, b.y - 5}})
            .polygon({b, {b.x + 8, b.y - 5}, {b.x + 8, b.y + 5}})
            .ellipse(b, 2.2, 2.2);
        c.fill(bow, Color::grey(185));
        outline(c, bow, 80, 0.9);
    }
}

void paintShaft(Canvas& c, int side, const ShoeLook& look) {
    double s = side;
    static const double tops[] = {80, 120, 166, 200};  // ankle, mid-calf, knee, over the knee
    double top = tops[look.shape];
    Path shaft = symmetricShape({{30, 16}, {70, 15}, {110, 19}, {145, 22}, {top, 22}}, 22 * s);
    fillShaded(c, shaft, 22 * s - 24, 22 * s + 24, kLeather);
    Path cuff = Path().roundRect(22 * s - 23, top - (look.gloss ? 22 : 8), 46, look.gloss ? 24 : 10, 4);
    c.fill(cuff, Color::grey(110));
    outline(c, cuff, 64, 1.4);
    if (look.trim == 2) {  // buckle strap
        c.fill(Path().rect(22 * s - 23, top - 40, 46, 6), Color::grey(90), Blend::Atop);
        c.fill(Path().rect(22 * s + 8 * s - 3, top - 42, 6, 10), Color::grey(220));
    }
    if (look.trim == 1) {  // laces
        for (double y = 50; y < top - 14; y += 10) line(c, {{22 * s - 5, y}, {22 * s + 5, y + 4}}, 220, 1.4);
    }
}

// One shoe from the side, toe to the right, sole at y = 0 (heels raise the back).
void paintSideShoe(Canvas& c, int sub, const ShoeLook& look, double shade) {
    static const int flats[] = {0, 2, 3, 4};
    int style = sub == 2 ? 1 : sub == 3 ? 5 : flats[look.shape];
    bool heel = style == 1 || (style == 5 && look.sole == 1);
    double h = style == 1 ? 34 : heel ? 16 : 0;  // heel height
    double sole = (style == 2 ? 11 : 4) + (look.sole == 1 && style != 5 ? 6 : 0);
    Shade leather{shade, -26, -68, 1.8};
    // Sole and heel.
    Path soleShape;
    soleShape.moveTo({2, h})
        .cubicTo({30, h}, {50, 2}, {76, 0})
        .lineTo({100, 0})
        .cubicTo({106, 0}, {106, sole}, {100, sole})
        .lineTo({76, sole})
        .cubicTo({52, sole + 2}, {30, h + sole}, {2, h + sole})
        .close();
    if (h > 0)
        soleShape.polygon(
            {{2, h}, {style == 1 ? 12.0 : 18.0, h}, {style == 1 ? 10.0 : 16.0, 0}, {style == 1 ? 5.0 : 3.0, 0}});
    c.fill(soleShape, Color::grey(style == 2 ? 235 : 70));
    outline(c, soleShape, 40, 1.4);
    // Upper: heel counter, the opening's top line, the vamp and the toe.
    double base = h + sole,
           collar = style == 2   ? 40
                    : style == 5 ? 44
                                 : 24,
           vamp = style == 2   ? 30
                  : style == 3 ? 0
                               : 16;
    Path upper;
    upper.moveTo({3, base}).lineTo({2, base + collar});
    static const double shafts[] = {40, 62, 86, 104};
    const double top = base + shafts[look.shape];
    if (style == 5) {  // boot shaft up the leg
        upper = Path()
                    .moveTo({3, base})
                    .lineTo({0, top})
                    .lineTo({36, top})
                    .lineTo({38, base + 30})
                    .cubicTo({60, base + 26}, {96, sole + 18}, {102, sole + 6})
                    .lineTo({100, sole})
                    .close();
    } else {
        upper.cubicTo({18, base + collar - 2}, {40, base + vamp + 6}, {54, base * 0.4 + sole + vamp})
            .cubicTo({72, sole + vamp + 8}, {100, sole + 14}, {102, sole + 4})
            .lineTo({100, sole})
            .lineTo({76, sole})
            .cubicTo({52, sole + 2}, {30, base}, {3, base})
            .close();
    }
    if (style == 3) {  // sandal: straps over the foot instead of an upper
        Path straps;
        straps.append(capsule({70, sole + 3}, 3, {84, sole + 18}, 3))
            .append(capsule({8, base + 2}, 3, {30, base + 16}, 3));
        straps.append(capsule({30, base + 16}, 3, {40, base * 0.6 + sole + 4}, 3));
        fillShaded(c, straps, 0, 100, leather);
        if (look.gloss) c.fill(Path().ellipse({78, sole + 12}, 2, 4), Color::grey(245, 0.9));
        return;
    }
    fillShaded(c, upper, 0, 104, leather);
    if (style == 1 && look.shape == 2)
        c.fill(Path().ellipse({98, sole + 5}, 4, 3), Color::grey(0), artkit::Blend::Erase);
    if (style == 1 && look.shape == 3)
        c.fill(Path().rect(0, base + 4, 30, 30), Color::grey(0), artkit::Blend::Erase);  // sling-back
    if (style == 1 && look.shape == 3) line(c, {{2, base + 8}, {22, base + 14}}, shade - 30, 3);
    if (style == 2) {  // trainer: laces, a toe cap and a stripe
        for (int i = 0; i < 4; ++i)
            line(c, {{44.0 + i * 8, sole + 34 - i * 4.5}, {50.0 + i * 8, sole + 28 - i * 4.5}}, 230, 2);
        c.fill(Path().ellipse({96, sole + 6}, 10, 7), Color::grey(215), artkit::Blend::Atop);
        curve(c, {20, sole + 12}, {40, sole + 22}, {60, sole + 18}, {76, sole + 10}, shade + 60, 3, 0.9);
    }
    if (style == 4) {  // bar across the instep with a buckle
        line(c, {{36, base * 0.5 + sole + 20}, {58, sole + vamp + 10}}, shade - 30, 3.5);
        c.fill(Path().rect(54, sole + vamp + 6, 5, 7), Color::grey(225));
    }
    if (style == 5 && look.trim == 1) {
        for (double y = base + 30; y < base + 30 + 50; y += 10) line(c, {{32, y}, {40, y + 3}}, 225, 1.6);
    }
    if (style == 5 && look.trim == 2) c.fill(Path().rect(0, base + 20, 38, 6), Color::grey(90), artkit::Blend::Atop);
    if (look.trim == 2 && style != 5)
        c.fill(Path().ellipse({98, sole + 6}, 12, 9), Color::grey(205, 0.9), artkit::Blend::Atop);
    if (look.gloss && style != 5)
        c.fill(Path().ellipse({76, sole + 16}, 10, 2.5), Color::grey(245, 0.9), artkit::Blend::Atop);
    if (look.gloss && style == 5)
        c.fill(Path().rect(-2, top - 12, 42, 12), Color::grey(110), artkit::Blend::Atop);  // cuff
    if (look.trim == 1 && style != 5) {
        Point b{60, sole + vamp + 12};
        Path bow;
        bow.polygon({b, {b.x - 8, b.y + 5}, {b.x - 8, b.y - 5}})
            .polygon({b, {b.x + 8, b.y - 5}, {b.x + 8, b.y + 5}})
            .ellipse(b, 2.2, 2.2);
        c.fill(bow, Color::grey(185));
        outline(c, bow, 80, 0.9);
    }
}

}  // namespace

void paintShoesIcon(Canvas& c, const PartContext& p) {
    ShoeLook look = shoeLook(p.number);
    artkit::Affine saved = c.transform();
    // The far shoe a little behind and above, in a deeper shade, then the near one.
    c.setTransform(saved * artkit::Affine::translate(20, 10));
    paintSideShoe(c, p.subId, look, 112);
    c.setTransform(saved);
    paintSideShoe(c, p.subId, look, 128);
}

bool paintShoesPart(Canvas& c, const PartContext& p) {
    int side = slotSide(p.slot);
    if (side == 0) return false;
    bool boot = p.has("shoes_l_lower_leg") || p.has("shoes_r_lower_leg");
    // Sub ids: 1 flats (ballet, trainers, sandals, bar shoes), 2 heels, 3 boots.
    static const int flats[] = {0, 2, 3, 4};
    ShoeLook look = shoeLook(p.number);
    int style = p.subId == 2 ? 1 : p.subId == 3 ? look.sole : flats[look.shape];
    if (p.slot.find("lower_leg") != std::string::npos)
        paintShaft(c, side, look);
    else
        paintShoe(c, side, style, boot, look);
    if (p.subId == 2 && look.trim == 2 && p.slot.find("lower_leg") == std::string::npos) {
        double x = 22 * side;  // ankle strap
        c.fill(Path().roundRect(x - 11, 44, 22, 5, 2), Color::grey(110));
        c.fill(Path().rect(x - 2, 34, 4, 12), Color::grey(110));
    }
    return true;
}

}  // namespace avatar
