// Clothes: tops, bottoms (skirts, shorts, trousers), one-pieces (dresses and jumpsuits) and
// leggings. Which parts an item has decides its cut (a top with arm parts has long sleeves, a
// bottom with lower-leg parts is a pair of trousers); the item number decides neckline, length,
// flare and fabric pattern.
#include <cmath>

#include "tools/art/avatar/Figure.h"
#include "tools/art/avatar/ItemPainter.h"
#include "tools/art/avatar/Shapes.h"

namespace avatar {

namespace {

using artkit::Blend;
using namespace girl;

const Shade kCloth{128, -28, -64, 1.8};

// Seven fabrics, all different: a pattern digit of an item number picks one.
constexpr int kFabrics = 7;
Pattern fabric(int index) {
    static const Pattern patterns[kFabrics] = {Pattern::Plain,   Pattern::Stripes, Pattern::Dots, Pattern::Checks,
                                               Pattern::Flowers, Pattern::Hearts,  Pattern::Lace};
    return patterns[index % kFabrics];
}

bool starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Trunk between two heights whose width grows by `flare` towards the bottom.
Path flaredTrunk(double bottom, double top, double inflate, double flare) {
    std::vector<std::pair<double, double>> profile;
    const int n = std::max(8, static_cast<int>((top - bottom) / 3));
    for (int i = 0; i <= n; ++i) {
        double y = bottom + (top - bottom) * i / n;
        double t = (top - y) / (top - bottom);
        profile.push_back({y, trunkHalfWidth(y) + inflate + flare * t * t});
    }
    return symmetricShape(profile);
}

// The upper body piece of a top or a dress: shoulders to `bottom`, minus the neckline.
void paintBodice(Canvas& c, int n, double bottom, int neckline, bool strapless, Pattern pattern, bool joined,
                 bool straps = false) {
    Path body;
    if (strapless) {
        body = flaredTrunk(bottom, 474, 3.5, 0);
    } else {
        std::vector<std::pair<double, double>> profile;
        for (double y = bottom; y <= 488; y += 3) profile.push_back({y, trunkHalfWidth(y) + 3.5});
        profile.push_back({496, 56});
        profile.push_back({503, 50});
        profile.push_back({509, 32});
        profile.push_back({514, 22});
        body = symmetricShape(profile);
    }
    Shade shade = kCloth;
    if (joined) shade.openBelow = bottom + 4;  // the waist piece continues it
    fillShaded(c, body, -60, 60, shade);
    applyPattern(c, pattern, -70, bottom, 70, 520);
    if (straps) {  // a tank: the shoulders stay bare but for two straps
        for (int s : {-1, 1}) {
            c.fill(Path().smoothClosed(
                       {{s * 70.0, 520}, {s * 70.0, 470}, {s * 48.0, 478}, {s * 40.0, 500}, {s * 34.0, 520}}, 0.5),
                   Color::grey(0), Blend::Erase);
            line(c, {{s * 30.0, 507}, {s * 36.0, 478}}, 110, 6);
        }
    }
    if (!strapless) {
        Path neck;
        switch (neckline) {
            case 0: neck.ellipse({0, 513}, 18, 14); break;
            case 1: neck.polygon({{-20, 514}, {20, 514}, {0, 466}}); break;
            case 2: neck.roundRect(-21, 480, 42, 40, 4); break;
            default: neck.ellipse({0, 512}, 36, 8); break;
        }
        c.fill(neck, Color::grey(0), Blend::Erase);
        // Edge the neckline so it reads as a hem, not a hole.
        Path edge;
        switch (neckline) {
            case 0: edge.moveTo({-18, 509}).cubicTo({-14, 497}, {14, 497}, {18, 509}); break;
            case 1: edge.moveTo({-20, 509}).lineTo({0, 466}).lineTo({20, 509}); break;
            case 2: edge.moveTo({-21, 508}).lineTo({-21, 480}).lineTo({21, 480}).lineTo({21, 508}); break;
            default: edge.moveTo({-36, 510}).cubicTo({-20, 503}, {20, 503}, {36, 510}); break;
        }
        c.stroke(edge, 2.4, Color::grey(70), Blend::Atop);
    } else {
        line(c, {{-56, 474}, {56, 474}}, 70, 2.2);
    }
    if (pick(n, 4, 31) == 0 && !strapless) {  // buttons down the front
        Path buttons;
        for (double y = 488; y > bottom + 8; y -= 16) buttons.ellipse({0, y}, 2.6, 2.6);
        c.fill(buttons, Color::grey(225), Blend::Atop);
    }
    if (pick(n, 5, 32) == 1) {  // a bow at the neckline
        double y = strapless ? 474 : neckline == 1 ? 468 : 500;
        Path bow;
        bow.polygon({{0, y}, {-14, y + 8}, {-14, y - 8}}).polygon({{0, y}, {14, y - 8}, {14, y + 8}});
        bow.ellipse({0, y}, 4, 4);
        c.fill(bow, Color::grey(170));
        outline(c, bow, 80, 1.2);
    }
    // Soft fold under the bust.
    for (int s : {-1, 1}) curve(c, {s * 46.0, 446}, {s * 36.0, 436}, {s * 20.0, 436}, {s * 8.0, 442}, 104, 1.4, 0.6);
}

// Jacket lapels over a light shirt showing in the V.
void paintLapels(Canvas& c, int fastening) {
    c.fill(Path().polygon({{-19, 512}, {19, 512}, {0, 468}}), Color::grey(236));
    for (int s : {-1, 1}) {
        Path lapel = Path().polygon({{s * 19.0, 512}, {s * 32.0, 500}, {s * 20.0, 470}, {s * 2.0, 466}});
        c.fill(lapel, Color::grey(112));
        outline(c, lapel, 66, 1.4);
    }
    Path buttons;
    if (fastening == 0)
        for (double y : {452.0, 432.0, 412.0}) buttons.ellipse({4, y}, 3, 3);
    if (fastening == 1)
        for (double y : {446.0, 420.0}) buttons.ellipse({-6, y}, 3, 3).ellipse({14, y}, 3, 3);
    c.fill(buttons, Color::grey(70));
    if (fastening == 2) line(c, {{0, 466}, {0, 394}}, 210, 2.4);  // zip
    if (fastening == 3) {
        Path belt = trunk(400, 410, 5);
        c.fill(belt, Color::grey(80), Blend::Atop);
        c.fill(Path().roundRect(-6, 398, 12, 14, 2), Color::grey(215));
    }
}

// A sleeve piece hanging from the shoulder (upper) or the elbow (lower).
void paintSleeve(Canvas& c, int side, bool upper, double endY, int puff, Pattern pattern) {
    double s = side;
    Path sleeve;
    if (upper) {
        Point a{58 * s, 490}, b{(58 + (71 - 58) * (490 - endY) / 92) * s, endY};
        sleeve = puff ? Path().ellipse({62 * s, 474}, 24, 22) : capsule(a, 19, b, endY < 420 ? 14 : 16.5);
    } else {
        sleeve = capsule({71 * s, 404}, 14, {79 * s, endY}, 11);
    }
    fillShaded(c, sleeve, 40 * s - 30, 40 * s + 30, kCloth);
    applyPattern(c, pattern, 30 * s - 60, 300, 30 * s + 60, 520);
    if (!puff) {
        double x = upper ? (58 + (71 - 58) * (490 - endY) / 92) * s : 79 * s;
        line(c, {{x - 13, endY + 5}, {x + 13, endY + 5}}, 92, 2.0, 0.8);  // cuff
    }
}

// Cuts by sub id: 1 tee, 2 long sleeves, 3 tank, 4 jacket, 5 crop top.
void paintTop(Canvas& c, const PartContext& p) {
    int n = p.number, cut = p.subId;
    // Digits: neckline (jacket: fastening), fabric, and hem (crop top: sleeve shape).
    const int first = digit(n, {4, kFabrics, 3}, 0), second = digit(n, {4, kFabrics, 3}, 1),
              third = digit(n, {4, kFabrics, 3}, 2);
    static const double hems[] = {372, 350, 330};
    double hem = cut == 5 ? 428 : hems[third];
    int neckline = cut == 4 ? 1 : first;
    bool strapless = cut == 3 && pick(n, 3, 23) == 0;
    Pattern pattern = fabric(second);
    const std::string& s = p.slot;
    if (s == "top_chest") {
        paintBodice(c, n, std::max(hem, 394.0), neckline, strapless, pattern, hem < 425 && p.has("top_waist"),
                    cut == 3 && !strapless);
        if (cut == 4) paintLapels(c, first);
    } else if (s == "top_waist") {
        double flare = cut == 4 ? 10 : pick(n, 3, 25) * 8.0;
        Path waist = flaredTrunk(hem, 428, 4, flare);
        Shade shade = kCloth;
        shade.openAbove = 422;
        fillShaded(c, waist, -70, 70, shade);
        applyPattern(c, pattern, -90, hem, 90, 430);
        line(c, {{-trunkHalfWidth(hem) - 4 - flare, hem + 3}, {trunkHalfWidth(hem) + 4 + flare, hem + 3}}, 92, 2.2,
             0.8);
        if (cut == 4) {  // open front and pockets of the jacket
            line(c, {{0, 428}, {0, hem}}, 70, 2.0);
            for (int side : {-1, 1}) c.stroke(Path().rect(side * 20.0 - 10, hem + 14, 20, 14), 1.4, Color::grey(84));
        }
    } else if (has(s, "shoulder")) {
        bool longSleeve = p.has("top_l_arm") || p.has("top_r_arm");
        bool puff = cut == 5 ? third == 1 : !longSleeve && pick(n, 3, 26) == 0;
        paintSleeve(c, slotSide(s), true, cut == 5 && third == 2 ? 430 : longSleeve ? 396 : 452, puff, pattern);
    } else if (has(s, "arm")) {
        paintSleeve(c, slotSide(s), false, 312, 0, pattern);
    }
}

// Skirt from the waistband down to `hem`, flaring; pleats or tiers by style.
void paintSkirt(Canvas& c, double top, double hem, int style, Pattern pattern, bool back) {
    // A mini skirt flares no wider than the hanging hands, or its hem peeks out beside them.
    double flare = style == 2 ? 8 : hem > 200 ? 10 + (400 - hem) * 0.06 : 26 + (400 - hem) * 0.12;
    std::vector<std::pair<double, double>> profile;
    for (double y = hem; y <= top; y += 4) {
        double t = (top - y) / (top - hem);
        double hip = y > 300 ? trunkHalfWidth(y) : trunkHalfWidth(300) - (300 - y) * 0.05;
        profile.push_back({y, hip + 4 + flare * t * std::sqrt(t)});
    }
    profile.push_back({top, trunkHalfWidth(top) + 4});
    Path skirt = symmetricShape(profile);
    if (back) {
        c.fill(skirt, Color::grey(100));
        outline(c, skirt, 60, 1.6);
        return;
    }
    fillShaded(c, skirt, -90, 90, kCloth);
    applyPattern(c, pattern, -150, hem, 150, top);
    double w = profile.front().second;
    if (style == 1) {  // pleats
        for (double x = -w + 14; x < w - 8; x += 16) line(c, {{x * 0.45, top - 14}, {x, hem + 2}}, 100, 1.4, 0.75);
    } else if (style == 3) {  // tiers
        for (double y = hem + (top - hem) / 3; y < top - 10; y += (top - hem) / 3)
            curve(c, {-w, y}, {-w * 0.3, y - 4}, {w * 0.3, y - 4}, {w, y}, 92, 2.0, 0.8);
    }
    // Hem scallop shadow and waistband.
    curve(c, {-w + 2, hem + 4}, {-w * 0.4, hem + 1}, {w * 0.4, hem + 1}, {w - 2, hem + 4}, 100, 1.6, 0.7);
    Path band = flaredTrunk(top - 12, top, 4.5, 0);
    c.fill(band, Color::grey(110));
    outline(c, band, 66, 1.4);
}

void paintTrouserLeg(Canvas& c, int side, bool upper, double endY, int fit, Pattern pattern) {
    double s = side;
    Path leg;
    if (upper) {
        leg = capsule({31 * s, 332}, 30, {24 * s, std::max(endY, 188.0)}, fit == 0 ? 19 : 22);
    } else {
        double cuff = fit == 0 ? 12 : fit == 1 ? 17 : 26;  // skinny, straight, flared
        leg = symmetricShape({{endY, cuff}, {110, (cuff + 19) / 2}, {160, 19.5}, {200, 20.5}}, 22 * s);
    }
    Shade shade = kCloth;
    if (upper && endY <= 190) shade.openBelow = 200;  // the lower leg continues the trouser
    fillShaded(c, leg, 24 * s - 30, 24 * s + 30, shade);
    applyPattern(c, pattern, 24 * s - 60, 20, 24 * s + 60, 360);
    // Crease down the leg.
    line(c, {{26 * s, upper ? 320.0 : 200.0}, {23 * s, upper ? std::max(endY, 190.0) : endY + 6}}, 106, 1.3, 0.6);
}

// Trouser or shorts hip piece: the seat down to the crotch, waistband, fly and pockets.
void paintTrouserHip(Canvas& c, int pockets, double top, Pattern pattern, bool belt) {
    // The seat stops where the legs part; a gusset fills the crotch between the trouser legs.
    Path hip = trunk(314, top, 4);
    hip.polygon({{-30, 316}, {0, 298}, {30, 316}});
    Shade shade = kCloth;
    shade.openBelow = 324;  // the legs continue below
    fillShaded(c, hip, -66, 66, shade);
    applyPattern(c, pattern, -70, 260, 70, top);
    curve(c, {-8, 300}, {-3, 306}, {3, 306}, {8, 300}, 84, 1.6);  // crotch seam
    line(c, {{0, 398}, {0, 306}}, 96, 1.4, 0.7);                  // fly
    Path band = trunk(396, 410, 4.5);
    c.fill(band, Color::grey(belt ? 90 : 110));
    outline(c, band, 66, 1.4);
    if (belt) c.fill(Path().roundRect(-7, 397, 14, 12, 2), Color::grey(220));
    if (pockets > 0) {
        for (int side : {-1, 1})
            curve(c, {side * 46.0, 394}, {side * 40.0, 378}, {side * 30.0, 370}, {side * 20.0, 368}, 90, 1.4, 0.8);
    }
}

// One side of a skirt, for the leg parts that let a long skirt follow the legs.
void paintSkirtPanel(Canvas& c, int side, double top, double hem, int style, Pattern pattern) {
    Canvas layer(c.width(), c.height());
    layer.setTransform(c.transform());
    paintSkirt(layer, top, hem, style, pattern, false);
    layer.fill(Path().rect(side < 0 ? 0 : -1000, -100, 1000, 1000), Color::grey(0), Blend::Erase);
    c.draw(layer, 0, 0);
}

// Cuts by sub id: 1 mini skirt, 2 long skirt, 3 trousers, 4 shorts.
void paintBottom(Canvas& c, const PartContext& p) {
    int n = p.number, cut = p.subId;
    const std::string& s = p.slot;
    if (cut == 1 || cut == 2) {
        // Digits: skirt style, fabric, length.
        int style = digit(n, {4, kFabrics, 3}, 0);
        Pattern pattern = fabric(digit(n, {4, kFabrics, 3}, 1));
        int length = digit(n, {4, kFabrics, 3}, 2);
        static const double minis[] = {290, 262, 236};
        double hem = cut == 2 ? 70 + length * 50 : minis[length];
        if (s == "bottom_hip")
            paintSkirt(c, 412, hem, style, pattern, false);
        else if (s == "bottom_back")
            paintSkirt(c, 412, hem + 8, style, pattern, true);
        else if (has(s, "leg"))
            paintSkirtPanel(c, slotSide(s), 412, hem, style, pattern);
        return;
    }
    // Trousers and shorts. Digits: fit, cloth (plain, belted, checks, stripes), length, pockets.
    const std::initializer_list<int> radix = {3, 4, 2, 3};
    int fit = digit(n, radix, 0), cloth = digit(n, radix, 1), length = digit(n, radix, 2), pockets = digit(n, radix, 3);
    Pattern pattern = cloth == 2 ? Pattern::Checks : cloth == 3 ? Pattern::Stripes : Pattern::Plain;
    bool trousers = cut == 3;
    double shortsHem = 262 - length * 28;
    if (s == "bottom_hip") {
        paintTrouserHip(c, pockets, 412, pattern, cloth == 1);
    } else if (has(s, "upper_leg")) {
        paintTrouserLeg(c, slotSide(s), true, trousers ? 186 : shortsHem, fit, pattern);
        if (!trousers) {
            double x = 25 * slotSide(s);
            line(c, {{x - 21, shortsHem + 6}, {x + 21, shortsHem + 6}}, 96, 2.4, 0.8);  // turn-up
        }
    } else if (has(s, "lower_leg")) {
        paintTrouserLeg(c, slotSide(s), false, length == 1 ? 96 : 40, fit, pattern);
        if (pockets == 2) {  // cargo pocket on the thigh is drawn on the lower leg's top for the icon's sake
            double x = 22 * slotSide(s);
            c.stroke(Path().roundRect(x - 9, 150, 18, 22, 3), 1.4, Color::grey(84));
        }
    }
}

// Cuts by sub id: 1 mini dress, 2 sleeveless gown, 3 long-sleeved dress, 4 jumpsuit.
void paintOnePiece(Canvas& c, const PartContext& p) {
    int n = p.number, cut = p.subId;
    const std::string& s = p.slot;
    // Digits: neckline, fabric, and length (gown: skirt style; jumpsuit: belt).
    const std::initializer_list<int> radix = {4, kFabrics, 2};
    int neckline = digit(n, radix, 0), third = digit(n, radix, 2);
    Pattern pattern = fabric(digit(n, radix, 1));
    bool sleeves = p.has("one_piece_l_shoulder") || p.has("one_piece_r_shoulder");
    bool strapless = !sleeves && pick(n, 2, 52) == 0;
    double hem = cut == 1 ? 262 - third * 30 : cut == 2 ? 30 : 196 - third * 26;
    int style = cut == 2 ? (third ? 0 : 3) : pick(n, 4, 53);
    if (s == "one_piece_chest") {
        paintBodice(c, n, 394, neckline, strapless, pattern, true, !sleeves && !strapless);
    } else if (s == "one_piece_waist") {
        if (cut == 4) {
            paintTrouserHip(c, 1, 430, pattern, third == 1);
            return;
        }
        Path waist = flaredTrunk(396, 428, 4, 0);
        Shade shade = kCloth;
        shade.openAbove = 422;
        fillShaded(c, waist, -60, 60, shade);
        paintSkirt(c, 404, hem, style, pattern, false);
        if (pick(n, 3, 56) == 0) {  // sash
            Path sash = flaredTrunk(398, 412, 5, 0);
            c.fill(sash, Color::grey(100));
            outline(c, sash, 60, 1.2);
        }
    } else if (has(s, "shoulder")) {
        bool longSleeve = p.has("one_piece_l_arm") || p.has("one_piece_r_arm");
        paintSleeve(c, slotSide(s), true, longSleeve ? 396 : 456, !longSleeve && pick(n, 2, 54) == 0, pattern);
    } else if (has(s, "arm")) {
        paintSleeve(c, slotSide(s), false, 312, 0, pattern);
    } else if (cut == 4 && has(s, "upper_leg")) {
        paintTrouserLeg(c, slotSide(s), true, 186, 1, pattern);
    } else if (cut == 4 && has(s, "lower_leg")) {
        paintTrouserLeg(c, slotSide(s), false, 44, 2, pattern);
    } else if (has(s, "leg")) {
        paintSkirtPanel(c, slotSide(s), 404, hem, style, pattern);
    }
}

void paintLeggings(Canvas& c, const PartContext& p) {
    int n = p.number;
    // Digits: fabric (tights: opaque, sheer, fishnet, striped; socks: opaque, striped, ribbed,
    // dotted), trim, and shade (socks: height).
    const std::initializer_list<int> radix = {4, 3, 2};
    int style = digit(n, radix, 0), trim = digit(n, radix, 1), third = digit(n, radix, 2);
    bool socks = p.subId == 2;
    double alpha = !socks && style == 1 ? 0.6 : 1.0;
    const std::string& s = p.slot;
    Shade shade{128, -24, -50, 1.0};
    Path shape;
    double x0 = -60, x1 = 60;
    int side = slotSide(s);
    if (s == "leggings_hip") {
        shape = trunk(300, 392, 1.5);
        shape.append(capsule({-30, 326}, 29.5, {-28, 302}, 28.5)).append(capsule({30, 326}, 29.5, {28, 302}, 28.5));
    } else if (has(s, "upper_leg")) {
        shape = capsule({30.0 * side, 330}, 29.5, {24.0 * side, 188}, 18.5);
        x0 = 27 * side - 30, x1 = 27 * side + 30;
    } else if (has(s, "lower_leg")) {
        double top = socks ? 170 - third * 34 : 198;  // sock tops below the knee
        shape = symmetricShape({{42, 10.5}, {70, 12.5}, {110, 16.5}, {145, 20}, {172, 18.5}, {198, 17.5}}, 22.0 * side);
        if (p.subId == 2) {
            shape = symmetricShape({{42, 10.5}, {70, 12.5}, {110, 16.5}, {top, 20}}, 22.0 * side);
        }
        x0 = 22 * side - 22, x1 = 22 * side + 22;
    } else if (has(s, "foot")) {
        shape.append(capsule({20.0 * side, 50}, 10.5, {22.0 * side, 14}, 13.5))
            .append(Path().ellipse({22.0 * side, 10}, 14.5, 10.5));
        x0 = 22 * side - 16, x1 = 22 * side + 16;
    } else {
        return;
    }
    if (!socks && third == 1) shade.base = 104;  // a darker shade of the colour
    Canvas layer(c.width(), c.height());
    layer.setTransform(c.transform());
    fillShaded(layer, shape, x0, x1, shade);
    if (socks && style == 1)
        style = 3;
    else if (socks && style == 2) {  // ribbed
        for (double x = -80; x < 80; x += 4)
            layer.fill(Path().rect(x, -10, 1.4, 430), Color::grey(104, 0.7), Blend::Atop);
    } else if (socks && style == 3) {
        applyPattern(layer, Pattern::Dots, -80, -10, 80, 420, 1.0);
        style = 0;
    }
    if (!socks && style == 2) {  // fishnet: cut diamonds out of the fabric
        Path holes;
        for (double y = -10; y < 420; y += 9)
            for (double x = -80 + (int(y / 9) % 2) * 4.5; x < 80; x += 9)
                holes.polygon({{x, y - 3}, {x + 3, y}, {x, y + 3}, {x - 3, y}});
        layer.fill(holes, Color::grey(0), Blend::Erase);
    }
    if (style == 3) applyPattern(layer, Pattern::Stripes, -80, -10, 80, 420, 1.2);
    if (trim == 1 && has(s, socks ? "lower_leg" : "hip")) {  // lace band at the top
        double y = socks ? 170 - third * 34 : 392;
        applyPattern(layer, Pattern::Lace, -80, y - 2, 80, y + 6, 1.0);
        layer.fill(Path().rect(-80, y - 8, 160, 6), Color::grey(214, 0.9), Blend::Atop);
    }
    if (trim == 2 && !has(s, "hip") && !has(s, "foot")) {  // a seam stripe down the outside
        double x = side * (has(s, "upper_leg") ? 50.0 : 38.0);
        layer.fill(Path().rect(x - 2, -10, 4, 430), Color::grey(70, 0.9), Blend::Atop);
    }
    c.draw(layer, 0, 0, alpha);
}

}  // namespace

bool paintClothesPart(Canvas& c, const PartContext& p) {
    const std::string& s = p.slot;
    if (starts(s, "top_"))
        paintTop(c, p);
    else if (starts(s, "bottom_"))
        paintBottom(c, p);
    else if (starts(s, "one_piece_"))
        paintOnePiece(c, p);
    else if (starts(s, "leggings_"))
        paintLeggings(c, p);
    else
        return false;
    return true;
}

}  // namespace avatar
