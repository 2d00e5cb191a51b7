/*
 * Works out a boyfriend's look from his id alone and draws any one body-part slot of it. boyLook
 * picks colours and styles by arithmetic on the id, and paintBoyPart sends the slot name to the
 * painter for that part. The painters draw mid-grey shapes in figure units, with y growing upwards
 * and x mirrored by a side of -1 or 1, and inColour tints them before they reach the canvas.
 * Glasses, eye whites, belt and buckle skip the tint and are painted in their final colours.
 * Neighbouring parts are painted by separate calls, so they agree only through shared numbers such
 * as the boyTrunk table and the joint positions.
 */
#include "tools/art/avatar/BoyPainter.h"

#include <cmath>
#include <functional>

#include "tools/art/avatar/ItemPainter.h"
#include "tools/art/avatar/Recolour.h"
#include "tools/art/avatar/Shapes.h"

namespace avatar {

namespace {

using artkit::Blend;

// Paints grey shapes on a layer and lays them down in a colour, by the same rule as the girl's
// recoloured items: one look for both avatars.
void inColour(Canvas& c, uint32_t colour, const std::function<void(Canvas&)>& paint) {
    // The layer has the canvas's size and transform, so the callback draws in the same figure
    // units and its result lands in place at 0, 0. Erase and Atop inside the callback act on this
    // layer alone and leave what is already on the canvas untouched.
    Canvas layer(c.width(), c.height());
    layer.setTransform(c.transform());
    paint(layer);
    c.draw(recoloured(layer, colour), 0, 0);
}

// These are the same numbers as the girl's skin shade in BodyPainter.cpp, so both figures start
// from the same grey before tinting. Change the two together.
const Shade kSkin{132, -20, -48, 1.4};
const Shade kCloth{128, -28, -64, 1.8};

// Half-width of the trunk at height y, interpolated linearly between table rows; heights outside
// the table take the nearest end value. For y = 355, halfway between {330, 53} and {380, 48}, it
// gives 50.5. The rows must stay in rising order of y, because the loop stops at the first row
// that reaches y.
double boyTrunk(double y) {
    static const std::pair<double, double> table[] = {{296, 50}, {330, 53}, {380, 48}, {410, 48}, {440, 53}, {470, 58},
                                                      {488, 61}, {497, 57}, {505, 42}, {511, 25}, {517, 21}, {552, 21}};
    if (y <= table[0].first) return table[0].second;
    for (size_t i = 1; i < std::size(table); ++i)
        if (y <= table[i].first)
            return table[i - 1].second + (table[i].second - table[i - 1].second) * (y - table[i - 1].first) /
                                             (table[i].first - table[i - 1].first);
    return 21;
}

// Samples the trunk every 3 units and widens each half by inflate, which is how clothes get to lie
// just outside the body. The last sample can fall short of top: from 296 to 346 it stops at 344.
Path boyTorso(double bottom, double top, double inflate) {
    std::vector<std::pair<double, double>> profile;
    for (double y = bottom; y <= top; y += 3) profile.push_back({y, boyTrunk(y) + inflate});
    return symmetricShape(profile);
}

// Paints the skin with nose and mouth first, then the eyes and brows, then the glasses, since each
// later layer covers the one before.
void paintHead(Canvas& c, const BoyLook& l) {
    inColour(c, l.skin, [&](Canvas& g) {
        for (int s : {-1, 1}) fillShaded(g, Path().ellipse({57.0 * s, 604}, 8, 13), 48.0 * s, 66.0 * s, kSkin);
        // The jaw factor scales only the rows up to y = 580, so the cheeks and skull keep one
        // width and the same hair fits every face. At the widest jaw, 1.08, the 580 row becomes
        // 54, still inside the 55 at y = 600.
        double j = l.jaw;
        Path face = symmetricShape({{546, 10 * j},
                                    {552, 24 * j},
                                    {562, 38 * j},
                                    {580, 50 * j},
                                    {600, 55},
                                    {625, 57},
                                    {650, 56},
                                    {672, 48},
                                    {686, 32},
                                    {692, 8}});
        fillShaded(g, face, -58, 58, kSkin);
        curve(g, {-2, 594}, {2, 586}, {5, 580}, {1, 576}, 96, 1.7, 0.8);  // nose
        // Atop keeps the stubble inside the face, as the ellipse is a little wider than the chin
        // near its lower edge.
        if (l.stubble) g.fill(Path().ellipse({0, 560}, 30, 14), Color::grey(108, 0.35), Blend::Atop);
        // Mouth: a relaxed smile.
        curve(g, {-11, 562}, {-4, 557}, {4, 557}, {11, 563}, 70, 2.0);
        g.fill(Path().ellipse({0, 556}, 5, 1.5), Color::grey(150, 0.5));
    });
    for (int s : {-1, 1}) {
        double x = 24.0 * s, y = 606;
        // Each eye is built on its own layer because the lid is cut with Erase, which would
        // otherwise punch a hole through the face already on the canvas.
        Canvas eye(c.width(), c.height());
        eye.setTransform(c.transform());
        eye.fill(Path().ellipse({x, y}, 11, 6.5), Color::grey(250));
        // The iris gets a nested layer so that only it takes the eye colour, while the white
        // beneath and the pupil and glint above stay neutral.
        inColour(eye, l.eyes, [&](Canvas& g) {
            g.fill(Path().ellipse({x, y}, 6, 6.2),
                   Paint::linear({x, y - 6}, {x, y + 6}, {{0, Color::grey(100)}, {1, Color::grey(150)}}));
        });
        eye.fill(Path().ellipse({x, y}, 2.8, 2.8), Color::grey(15), Blend::Atop);
        eye.fill(Path().ellipse({x - 2, y + 2.5}, 1.6, 1.6), Color::grey(255), Blend::Atop);
        // The white reaches up to y + 6.5 and the iris to y + 6.2, so cutting from y + 3.5
        // flattens both. The lash line drawn next runs along this cut and hides its hard edge.
        eye.fill(Path().rect(x - 14, y + 3.5, 28, 6), Color::grey(0), Blend::Erase);  // the lid hides the top
        c.draw(eye, 0, 0);
        line(c, {{x - 11, y + 2.5}, {x, y + 4.5}, {x + 11, y + 3}}, 40, 2.2);
        inColour(c, l.hair, [&](Canvas& g) {  // brows in the hair colour, straighter and thicker than hers
            g.fill(
                Path().smoothClosed({{x - 14 * s, 625}, {x + 14 * s, 627}, {x + 15 * s, 621}, {x - 13 * s, 619}}, 0.4),
                Color::grey(80));
        });
    }
    // Drawn last so the frames lie over eyes and brows; the lens fill has an alpha of only 0.18,
    // so the eyes show through. The lenses' inner edges are at x = -9 and 9, exactly where the
    // bridge line ends.
    if (l.glasses) {
        Path frames;
        for (int s : {-1, 1}) frames.roundRect(24.0 * s - 15, 596, 30, 20, 6);
        c.stroke(frames, 2.4, Color::rgb(40, 40, 50));
        c.fill(frames, Color::rgb(200, 220, 255, 0.18));
        line(c, {{-9, 608}, {9, 608}}, 40, 2);
    }
}

// Serves two slots: with front false it draws the mass behind the head, otherwise the crown over
// the forehead. A style with its own outline at the back, such as 3 or 4, needs a matching branch
// in both halves.
void paintHair(Canvas& c, const BoyLook& l, bool front) {
    inColour(c, l.hair, [&](Canvas& g) {
        Shade hair{128, -30, -66, 1.8};
        if (!front) {
            if (l.hairStyle == 4) {
                Path back = Path().ellipse({0, 632}, 68, 70);
                back.append(capsule({0, 600}, 20, {0, 520}, 12));
                fillShaded(g, back, -70, 70, hair);
            } else if (l.hairStyle == 3) {
                Path back;
                for (int i = 0; i < 9; ++i) {
                    // Spreads nine curls over an arc from right to left; the middle one, i = 4,
                    // sits at x = 0 just above y = 684. The large ellipse added afterwards fills
                    // the space between them.
                    double a = M_PI * (0.05 + 0.9 * i / 8.0);
                    back.ellipse({70 * std::cos(a), 620 + 72 * std::sin(a) * 0.9}, 20, 20);
                }
                back.ellipse({0, 632}, 62, 60);
                fillShaded(g, back, -90, 90, hair);
            } else {
                fillShaded(g, Path().ellipse({0, 634}, 64, 66), -66, 66, hair);
            }
            return;
        }
        Path crown;
        switch (l.hairStyle) {
            case 0:  // crew cut: close to the head
                crown.moveTo({-60, 620})
                    .cubicTo({-64, 690}, {-30, 706}, {0, 706})
                    .cubicTo({30, 706}, {64, 690}, {60, 620})
                    .cubicTo({50, 660}, {-50, 660}, {-60, 620})
                    .close();
                break;
            case 1:  // side part, swept over
                crown.moveTo({-62, 612})
                    .cubicTo({-70, 690}, {-30, 714}, {6, 712})
                    .cubicTo({46, 712}, {70, 690}, {62, 616})
                    .cubicTo({54, 650}, {30, 662}, {14, 668})
                    .lineTo({-20, 650})
                    .cubicTo({-40, 644}, {-56, 636}, {-62, 612})
                    .close();
                break;
            case 2:  // messy spikes
                crown.moveTo({-62, 612});
                // Eleven points run from left to right, so the outline carries on from {-62, 612}
                // to {62, 612} without crossing itself. Even points reach radius 88 and odd ones
                // 74, which makes the spikes; the points after the loop zigzag back as the fringe.
                for (int i = 0; i <= 10; ++i) {
                    double a = M_PI * (0.95 - 0.9 * i / 10.0);
                    double r = i % 2 ? 74 : 88;
                    crown.lineTo({r * std::cos(a), 628 + r * std::sin(a) * 0.95});
                }
                crown.lineTo({62, 612})
                    .lineTo({40, 650})
                    .lineTo({20, 640})
                    .lineTo({0, 652})
                    .lineTo({-22, 640})
                    .lineTo({-42, 650})
                    .close();
                break;
            case 3:  // curls on top
                for (int i = 0; i < 8; ++i) {
                    double a = M_PI * (0.08 + 0.84 * i / 7.0);
                    crown.ellipse({58 * std::cos(a), 650 + 52 * std::sin(a)}, 17, 17);
                }
                crown.ellipse({0, 676}, 48, 30);
                break;
            case 4:  // long, pulled back
                crown.moveTo({-62, 600})
                    .cubicTo({-70, 690}, {-30, 712}, {0, 712})
                    .cubicTo({30, 712}, {70, 690}, {62, 600})
                    .cubicTo({56, 660}, {20, 676}, {0, 672})
                    .cubicTo({-20, 676}, {-56, 660}, {-62, 600})
                    .close();
                break;
            // Catches style 5 and also any value outside the listed ones, so the crown is never
            // empty.
            default:  // quiff
                crown.moveTo({-60, 616})
                    .cubicTo({-66, 686}, {-40, 700}, {-10, 704})
                    .cubicTo({20, 736}, {64, 728}, {66, 680})
                    .cubicTo({68, 650}, {62, 630}, {60, 616})
                    .cubicTo({40, 664}, {-40, 664}, {-60, 616})
                    .close();
                break;
        }
        fillShaded(g, crown, -70, 70, hair);
        // Strands run from y = 700 down to 660 at fixed x positions whatever the style, and Atop
        // trims them to the crown. The crew cut is left smooth.
        if (l.hairStyle != 0)
            for (double x = -48; x <= 48; x += 12)
                g.stroke(Path().moveTo({x, 700}).cubicTo({x + 4, 684}, {x - 2, 672}, {x + 3, 660}), 1.2,
                         Color::grey(100, 0.55), Blend::Atop);
    });
}

// Layers neck skin, shirt and then jacket, so each garment covers the edge of the one below.
void paintTorso(Canvas& c, const BoyLook& l) {
    inColour(c, l.skin, [&](Canvas& g) { fillShaded(g, boyTorso(480, 552, 0), -30, 30, kSkin); });
    inColour(c, l.shirt, [&](Canvas& g) {
        std::vector<std::pair<double, double>> profile;
        // Follows the trunk with 3 units to spare up to y = 486, then hand-set points shape the
        // shoulders and collar. The first of them, 60 at y = 497, equals the trunk's 57 plus the
        // same 3, so the outline carries on without a step.
        for (double y = 330; y <= 488; y += 3) profile.push_back({y, boyTrunk(y) + 3});
        profile.push_back({497, 60});
        profile.push_back({505, 46});
        profile.push_back({511, 27});
        profile.push_back({514, 24});
        Path shirt = symmetricShape(profile);
        fillShaded(g, shirt, -64, 64, kCloth);
        // Cuts the neck opening out of the shirt layer only, so the skin painted before shows
        // through. The curve that follows draws the neckband along the opening.
        g.fill(Path().ellipse({0, 514}, 20, 13), Color::grey(0), Blend::Erase);
        curve(g, {-20, 510}, {-12, 498}, {12, 498}, {20, 510}, 80, 2.2);
        // The hem uses the same trunk width plus 3 as the shirt, so it ends at the edges: about
        // 55.6 on each side at y = 334.
        line(g, {{-boyTrunk(334) - 3, 334}, {boyTrunk(334) + 3, 334}}, 92, 2.2, 0.8);
        if (l.shirtStyle == 1) {  // collar and buttons
            for (int s : {-1, 1}) {
                Path collar = Path().polygon({{s * 4.0, 500}, {s * 24.0, 516}, {s * 28.0, 500}, {s * 12.0, 486}});
                g.fill(collar, Color::grey(160));
                outline(g, collar, 80, 1.2);
            }
            Path buttons;
            // Places six buttons, from y = 482 down to 362; the next would be at 338, below the
            // limit of 340.
            for (double y = 482; y > 340; y -= 24) buttons.ellipse({0, y}, 2.4, 2.4);
            g.fill(buttons, Color::grey(220));
            line(g, {{0, 496}, {0, 336}}, 100, 1.2, 0.7);
        }
        if (l.shirtStyle == 3) {  // hood behind the neck and a front pocket
            Path hood;
            hood.moveTo({-34, 512})
                .cubicTo({-30, 536}, {30, 536}, {34, 512})
                .cubicTo({20, 518}, {-20, 518}, {-34, 512})
                .close();
            g.fill(hood, Color::grey(104));
            outline(g, hood, 70, 1.4);
            Path pocket = Path().roundRect(-30, 344, 60, 34, 8);
            g.fill(pocket, Color::grey(118));
            outline(g, pocket, 74, 1.4);
            line(g, {{-8, 500}, {-10, 470}}, 220, 1.6);
            line(g, {{8, 500}, {10, 470}}, 220, 1.6);
        }
    });
    // Goes straight over the finished shirt, with the fronts starting 14 to 20 units from the
    // centre so that the shirt shows between them. paintArm takes the same colour and the same
    // base grey of 112 for this style; change them together or the sleeves will not match.
    if (l.shirtStyle == 2) {  // open jacket in a darker shade of the trousers' colour
        inColour(c, l.trousers, [&](Canvas& g) {
            for (int s : {-1, 1}) {
                Path side = Path().polygon({{s * 20.0, 512},
                                            {s * (boyTrunk(496) + 6), 498},
                                            {s * (boyTrunk(400) + 6), 400},
                                            {s * (boyTrunk(326) + 6), 326},
                                            {s * 14.0, 326},
                                            {s * 16.0, 470}});
                fillShaded(g, side, s * 14.0, s * 64.0, {112, -24, -60, 1.8});
                Path lapel = Path().polygon({{s * 20.0, 512}, {s * 34.0, 498}, {s * 18.0, 462}});
                g.fill(lapel, Color::grey(96));
            }
        });
    }
}

void paintHips(Canvas& c, const BoyLook& l) {
    inColour(c, l.trousers, [&](Canvas& g) {
        Shade shade = kCloth;
        shade.openBelow = 318;  // the legs continue below
        fillShaded(g, boyTorso(296, 346, 4), -66, 66, shade);
        curve(g, {-8, 300}, {-3, 306}, {3, 306}, {8, 300}, 84, 1.6);
        line(g, {{0, 340}, {0, 306}}, 96, 1.4, 0.7);
    });
    // The belt is inflated by 5 against the trousers' 4, so it covers their edge on both sides. It
    // is painted outside inColour to keep its own brown whatever the trousers' colour.
    c.fill(boyTorso(334, 346, 5), Color::rgb(60, 45, 40));  // belt
    c.fill(Path().roundRect(-7, 333, 14, 14, 2), Color::rgb(210, 200, 170));
}

// Draws the thigh or the calf, which overlap around the knee. Several numbers keep the joint
// hidden: both are 22 wide on each side there, both are shaded across 24 * s plus or minus 30, and
// the thigh is left open below y = 200, where the calf begins.
void paintLeg(Canvas& c, const BoyLook& l, int side, bool upper) {
    double s = side;
    inColour(c, l.trousers, [&](Canvas& g) {
        Path leg = upper ? capsule({31 * s, 332}, 31, {25 * s, 188}, 22)
                         : symmetricShape({{40, 19}, {110, 20}, {160, 21}, {200, 22}}, 23 * s);
        Shade shade = kCloth;
        if (upper) shade.openBelow = 200;
        fillShaded(g, leg, 24 * s - 30, 24 * s + 30, shade);
        line(g, {{26 * s, upper ? 320.0 : 200.0}, {24 * s, upper ? 192.0 : 46.0}}, 106, 1.3, 0.6);
    });
}

void paintFoot(Canvas& c, const BoyLook& l, int side) {
    double x = 23.0 * side;
    inColour(c, l.shoes, [&](Canvas& g) {
        Path shoe = Path().roundRect(x - 17, -4, 34, 44, 15);
        fillShadedVertical(g, shoe, -4, 40, {128, -30, -68, 1.8});
        // The sole strip is wider and lower than the shoe on purpose; Atop trims it to the rounded
        // outline, leaving a light band from y = -4 to 2.
        g.fill(Path().rect(x - 19, -6, 38, 8), Color::grey(230), Blend::Atop);
        for (int i = 0; i < 3; ++i) line(g, {{x - 6, 32.0 - i * 6}, {x + 6, 28.0 - i * 6}}, 225, 1.6);
    });
}

// Handles hand, upper arm and forearm; a sided slot that names neither hand nor shoulder is drawn
// as a forearm. Bare skin is always painted first, even under a long sleeve.
void paintArm(Canvas& c, const BoyLook& l, int side, const std::string& slot) {
    double s = side;
    if (slot.find("hand") != std::string::npos) {
        inColour(c, l.skin, [&](Canvas& g) { paintHand(g, side, 1.15, kSkin); });
        return;
    }
    bool upper = slot.find("shoulder") != std::string::npos;
    Point a = upper ? Point{58 * s, 490} : Point{71 * s, 400}, b = upper ? Point{71 * s, 398} : Point{79 * s, 306};
    double ra = upper ? 18 : 13.5, rb = upper ? 13.5 : 10;
    // The skin is 2 units thinner than the nominal radii, so the sleeve drawn with nearly full
    // radii covers it completely.
    inColour(c, l.skin,
             [&](Canvas& g) { fillShaded(g, capsule(a, ra - 2, b, rb - 2), 40 * s - 30, 40 * s + 30, kSkin); });
    bool sleeve = upper || l.longSleeves;
    if (!sleeve) return;
    uint32_t colour = l.shirtStyle == 2 ? l.trousers : l.shirt;
    inColour(c, colour, [&](Canvas& g) {
        // A short sleeve stops 55% of the way down the upper arm, at about y = 439 instead of 398,
        // and the cuff line follows that end.
        Point end = upper && !l.longSleeves ? lerp(a, b, 0.55) : b;
        Path p = capsule(a, ra - 0.5, end, upper && !l.longSleeves ? ra - 2.5 : rb + 1);
        fillShaded(g, p, 40 * s - 30, 40 * s + 30, {l.shirtStyle == 2 ? 112.0 : 128.0, -28, -64, 1.8});
        line(g, {{end.x - 13, end.y + 4}, {end.x + 13, end.y + 4}}, 92, 2.0, 0.8);
    });
}

}  // namespace

// Derives every trait from the id, so the same id gives the same boy for each slot. Ids below 1
// share the look of id 1. Id 4 gives n = 3: curls, a short-sleeved tee, glasses, no stubble and a
// jaw of 1.08.
BoyLook boyLook(int id) {
    static const uint32_t skins[] = {0xF3D0B4, 0xE2B08A, 0xC68B62, 0x9A6440, 0xF6DCC8, 0xD9A37C, 0x7A4A2E};
    static const uint32_t hairs[] = {0x2A1C14, 0x6A3F22, 0xC99A52, 0x1A1A22, 0x8A4A2A, 0x4A4A58, 0xE0C080, 0x5A2A18};
    static const uint32_t eyes[] = {0x3A6AB0, 0x5A3A22, 0x3A7A4A, 0x6A6A78, 0x2A2A30};
    static const uint32_t shirts[] = {0xFFFFFF, 0x3A5AA0, 0xB03A3A, 0x2A2A30, 0x6AA06A,
                                      0xE0A040, 0x9AC8E8, 0x7A4AA0, 0xE8E0D0};
    static const uint32_t trousers[] = {0x2E3F66, 0x2A2A2E, 0x8A7A5A, 0x4A5A78, 0x5A4A3A, 0x6A6A72};
    static const uint32_t shoes[] = {0x3A2A20, 0xF0F0F0, 0x1E1E22, 0xA05A2A, 0x3A4A8A};
    int n = std::max(id, 1) - 1;
    BoyLook l;
    // In each of these lookups the multiplier shares no factor with the table's length, so
    // consecutive ids pass through the whole table before a value repeats. Keep that true when
    // adding entries.
    l.skin = skins[(n * 3) % std::size(skins)];
    l.hair = hairs[(n * 5 + 1) % std::size(hairs)];
    l.eyes = eyes[(n * 2 + 1) % std::size(eyes)];
    l.shirt = shirts[(n * 4 + 2) % std::size(shirts)];
    l.trousers = trousers[(n * 5) % std::size(trousers)];
    l.shoes = shoes[(n * 3 + 1) % std::size(shoes)];
    l.hairStyle = n % 6;
    // For n from 0 to 7 this gives 0, 1, 3, 0, 2, 3, 1, 2 and then repeats. Hair styles repeat
    // every 6, so a hair style comes back with a different shirt style, and the pairs start over
    // only after 24 ids.
    l.shirtStyle = (n / 2 + n) % 4;
    // Jacket and hoodie force long sleeves; the tee and the collared shirt have them for every
    // third id.
    l.longSleeves = n % 3 == 1 || l.shirtStyle >= 2;
    l.glasses = n % 5 == 3;
    l.stubble = n % 4 == 2;
    static const double jaws[] = {1.0, 1.08, 0.94, 1.04, 0.97};
    l.jaw = jaws[(n * 3 + 2) % std::size(jaws)];
    return l;
}

// The order of the tests matters: legs and feet have a side too, so the arm branch, which accepts
// any sided slot left over, must stay last.
bool paintBoyPart(Canvas& c, const BoyLook& l, const std::string& slot) {
    int side = slotSide(slot);
    if (slot == "face")
        paintHead(c, l);
    else if (slot == "hair_front")
        paintHair(c, l, true);
    else if (slot == "hair_back")
        paintHair(c, l, false);
    else if (slot == "chest")
        paintTorso(c, l);
    else if (slot == "hip")
        paintHips(c, l);
    else if (slot.find("upper_leg") != std::string::npos)
        paintLeg(c, l, side, true);
    else if (slot.find("lower_leg") != std::string::npos)
        paintLeg(c, l, side, false);
    else if (slot.find("foot") != std::string::npos)
        paintFoot(c, l, side);
    else if (side != 0)
        paintArm(c, l, side, slot);
    else
        return false;
    return true;
}

}  // namespace avatar
