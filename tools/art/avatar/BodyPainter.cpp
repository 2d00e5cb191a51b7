// The skin: face, trunk, arms, hands, legs and feet of a "body" item. Skin art is mid grey like
// any recolourable part; the eye whites are painted near white so every skin tone keeps them white.
#include <cmath>

#include "tools/art/avatar/Figure.h"
#include "tools/art/avatar/ItemPainter.h"
#include "tools/art/avatar/Shapes.h"

namespace avatar {

namespace {

using namespace girl;

const Shade kSkin{132, -20, -48, 1.4};

Path faceOval() {
    return symmetricShape({{548, 6},
                           {553, 17},
                           {562, 30},
                           {576, 43},
                           {594, 53},
                           {616, 58},
                           {640, 58},
                           {662, 52},
                           {680, 38},
                           {690, 20},
                           {693, 4}});
}

void paintFace(Canvas& c, int number) {
    for (int s : {-1, 1}) {
        Path ear = Path().ellipse({57.0 * s, 604}, 8, 13);
        fillShaded(c, ear, 48.0 * s, 66.0 * s, kSkin);
    }
    Path face = faceOval();
    c.fill(face,
           Paint::radial({-8, 612}, 72, 78, {{0, Color::grey(142)}, {0.7, Color::grey(134)}, {1, Color::grey(116)}}));
    outline(c, face, 86, 1.4);
    // Eye whites: near white so that the palette maps them to white for any skin tone.
    for (int s : {-1, 1}) {
        double x = kEyeX * s;
        Path white;
        white.moveTo({x - 15, kEyeY})
            .cubicTo({x - 9, kEyeY + 10}, {x + 9, kEyeY + 10}, {x + 15, kEyeY + 1})
            .cubicTo({x + 8, kEyeY - 8}, {x - 9, kEyeY - 8}, {x - 15, kEyeY})
            .close();
        c.fill(white, Color::grey(252));
        // A dark iris for a girl who wears no eye-ball item: skin tones map this shade to a
        // deep brown, and an eye-ball item is drawn over it.
        c.fill(Path().ellipse({x + s * 0.5, kEyeY + 0.5}, 8, 8.3), Color::grey(44));
        c.fill(Path().ellipse({x + s * 0.5 - 3, kEyeY + 3.5}, 2.2, 2.2), Color::grey(255));
    }
    // Nose and a soft shade under it.
    curve(c, {-2, kNoseY + 10}, {1, kNoseY + 4}, {4, kNoseY}, {1, kNoseY - 3}, 96, 1.6, 0.8);
    c.fill(Path().ellipse({-1, kNoseY - 5}, 6, 2), Color::grey(112, 0.35));
    int mark = digit(number, {3}, 0);
    if (mark == 2) c.fill(Path().ellipse({30, 590}, 1.6, 1.6), Color::grey(70));  // beauty mark
    if (mark == 1) {                                                              // freckles
        Path dots;
        for (int s : {-1, 1})
            for (int i = 0; i < 4; ++i) dots.ellipse({s * (30.0 + i * 5), 585.0 + (i % 2) * 4}, 1.2, 1.2);
        c.fill(dots, Color::grey(100, 0.7));
    }
}

void paintChest(Canvas& c) {
    Path body = trunk(392, 552, 0);
    fillShaded(c, body, -54, 54, kSkin);
    // Collarbones, the neck's shadow and a hint of the bust.
    c.fill(Path().ellipse({0, 516}, 16, 9), Color::grey(108, 0.5), artkit::Blend::Atop);
    curve(c, {-30, 499}, {-20, 496}, {-10, 497}, {-5, 501}, 108, 1.4, 0.7);
    curve(c, {30, 499}, {20, 496}, {10, 497}, {5, 501}, 108, 1.4, 0.7);
    for (int s : {-1, 1}) curve(c, {s * 44.0, 452}, {s * 38.0, 440}, {s * 22.0, 438}, {s * 8.0, 446}, 112, 1.6, 0.8);
}

void paintHip(Canvas& c) {
    Path hip = trunk(300, 412, 0);
    // Round the crotch between the legs.
    hip.append(Path().ellipse({-28, 310}, 27, 20)).append(Path().ellipse({28, 310}, 27, 20));
    fillShaded(c, hip, -60, 60, kSkin);
    c.fill(Path().ellipse({0, 372}, 2, 3), Color::grey(104, 0.7));  // navel
}

bool paintLimb(Canvas& c, const std::string& slot, int side) {
    double s = side;
    auto tube = [&](Point a, double ra, Point b, double rb) {
        Path p = capsule({a.x * s, a.y}, ra, {b.x * s, b.y}, rb);
        double x0 = std::min(a.x, b.x) * s, x1 = std::max(a.x, b.x) * s;
        fillShaded(c, p, std::min(x0, x1) - ra, std::max(x0, x1) + ra, kSkin);
    };
    if (slot.find("shoulder") != std::string::npos) {
        tube({58, 490}, 16, {71, 398}, 11);
    } else if (slot.find("upper_leg") != std::string::npos) {
        // The thigh's rounded end covers the knee with no outline of its own, so the leg reads as
        // one limb: the calf's outline carries on where the thigh's stops.
        // Both share the calf's side shading, so the tone does not step at the knee either.
        Shade thigh = kSkin;
        thigh.openBelow = 186;
        fillShaded(c, capsule({30 * s, 328}, 28, {24 * s, 188}, 17), 22 * s - 20, 22 * s + 20, thigh);
    } else if (slot.find("lower_leg") != std::string::npos) {
        Path calf = symmetricShape({{42, 9}, {70, 11}, {110, 15}, {145, 18.5}, {172, 17}, {196, 16}}, 22 * s);
        fillShaded(c, calf, 22 * s - 20, 22 * s + 20, kSkin);
    } else if (slot.find("arm") != std::string::npos) {
        tube({71, 400}, 11.5, {79, 306}, 8);
    } else if (slot.find("hand") != std::string::npos) {
        paintHand(c, side, 1.0, kSkin);
    } else if (slot.find("foot") != std::string::npos) {
        Path foot;
        foot.append(capsule({20 * s, 48}, 9, {22 * s, 14}, 12));
        foot.append(Path().ellipse({22 * s, 10}, 13, 9));
        fillShadedVertical(c, foot, 0, 50, kSkin);
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool paintBodyPart(Canvas& c, const PartContext& part) {
    const std::string& s = part.slot;
    if (s == "face") {
        paintFace(c, part.number);
    } else if (s == "chest") {
        paintChest(c);
    } else if (s == "hip") {
        paintHip(c);
    } else if (slotSide(s) != 0) {
        return paintLimb(c, s, slotSide(s));
    } else {
        return false;
    }
    return true;
}

}  // namespace avatar
