// The runway game: the catwalk seen from the photographers' pit, four cameras around it, the score
// bar with eight answer slots, the order bar with numbered camera chips, the recording bar with its
// target zone and REC marker, and the right and wrong ticks.
#include <cmath>
#include <string>

#include "tools/uiart/Picture.h"
#include "tools/uiart/Scenery.h"

namespace uiart {

namespace {

constexpr double kWidth = 320, kHeight = 568;
// A chip (an order icon, an answer slot) and the camera buttons.
constexpr double kChip = 32, kCamera = 64;
// The recording bar the REC marker crosses, and its target zone.
constexpr double kRecBarWidth = 150, kRecBarHeight = 20, kZoneWidth = 30;

// Each camera has its own colour, so chips, answers and buttons read as one camera at a glance.
const uint32_t kCameraInk[] = {0xf0609c, 0x3d9ce0, 0x2c9368, 0xd98c12};

// The text buttons stand on the backdrop at fixed places (the backdrop is centred on every screen):
// "Back" in red at (280, 284) and "start" in yellow at (160, 384), y down. Both places stay dark,
// free of sparkles, so each keeps more than 3:1 against what is behind it.
bool nearTextButton(Point p) {
    return (p.x > 240 && p.y > 262 && p.y < 306) || (std::abs(p.x - 160) < 60 && std::abs(p.y - 384) < 24);
}

void backdrop(Canvas& c) {
    c.fill(Path().rect(0, 0, kWidth, kHeight),
           vertical(0, kHeight, {{0, hex(0x24163a)}, {0.5, hex(0x33204a)}, {1, hex(0x1a0f2c)}}));
    // Spotlights from above, fanning onto the catwalk.
    for (int n = 0; n < 4; ++n) {
        const double x = 40 + n * 80.0;
        c.fill(Path().polygon(
                   {{x - 6, 0}, {x + 6, 0}, {160 + (x - 160) * 0.3 + 30, 420}, {160 + (x - 160) * 0.3 - 30, 420}}),
               hex(0xfff3c4, 0.05));
    }
    // The back curtain, then the catwalk in perspective, widening towards the photographers.
    c.fill(Path().rect(60, 90, 200, 120), vertical(90, 210, {{0, hex(0x9c3d68)}, {1, hex(0x6e2248)}}));
    for (int n = 0; n < 6; ++n) c.fill(Path().rect(66 + n * 33.0, 90, 16, 120), hex(0xffffff, 0.06));
    c.fill(Path().polygon({{130, 210}, {190, 210}, {250, kHeight}, {70, kHeight}}),
           vertical(210, kHeight, {{0, hex(0x5a1c3c)}, {1, hex(0x3a1028)}}));
    c.stroke(Path().moveTo({130, 210}).lineTo({70, kHeight}), 3, hex(0xff8fb8));
    c.stroke(Path().moveTo({190, 210}).lineTo({250, kHeight}), 3, hex(0xff8fb8));
    for (double y = 230; y < kHeight; y += 34)
        if (!nearTextButton({160, y})) c.fill(Path().ellipse({160, y}, 2, 2), hex(0xff8fb8, 0.8));
    // The audience's camera flashes on both sides.
    for (int n = 0; n < 14; ++n) {
        const Point p{n % 2 ? 20.0 + (n * 37) % 40 : 262.0 + (n * 23) % 44, 240.0 + (n * 53) % 300};
        if (!nearTextButton(p)) sparkle(c, p, 4 + n % 3, hex(0xffffff, 0.7));
    }
}

void cameraBody(Canvas& c, double size, Color ink, bool pressed) {
    const double s = size / 64;
    const Tone tone{artkit::mix(ink, hex(0xffffff), pressed ? 0.25 : 0.45), ink, artkit::mix(ink, hex(0x000000), 0.25),
                    artkit::mix(ink, hex(0x000000), 0.45)};
    glossyRect(c, 4 * s, 16 * s, 56 * s, 40 * s, 8 * s, pressed ? pressedTone(tone) : tone, 1.6 * s);
    glossyRect(c, 20 * s, 8 * s, 24 * s, 12 * s, 4 * s, pressed ? pressedTone(tone) : tone, 1.2 * s);
    c.fill(Path().ellipse({32 * s, 36 * s}, 14 * s, 14 * s), hex(0x2a2238));
    c.fill(Path().ellipse({32 * s, 36 * s}, 9 * s, 9 * s),
           Paint::radial({29 * s, 33 * s}, 10 * s, 10 * s, {{0, hex(0x8fd3ff)}, {1, hex(0x1d3c66)}}));
    c.fill(Path().ellipse({28 * s, 32 * s}, 3 * s, 2.2 * s), hex(0xffffff, 0.8));
    c.fill(Path().ellipse({50 * s, 24 * s}, 3 * s, 3 * s), hex(0xfff08a));
}

void numberBadge(Canvas& c, Point centre, double radius, int number, Color ink) {
    c.fill(Path().ellipse(centre, radius, radius), hex(0xffffff));
    c.stroke(Path().ellipse(centre, radius, radius), radius * 0.18, ink);
    caption(c, captionFont(), std::to_string(number), centre, radius * 1.3, ink, hex(0xffffff), 0.01);
}

void cameraButton(Canvas& c, int camera, bool pressed) {
    const Color ink = hex(kCameraInk[camera - 1]);
    cameraBody(c, kCamera, ink, pressed);
    numberBadge(c, {52, 50}, 10, camera, ink);
}

// An order chip: a small camera with its number, on a white disc.
void orderChip(Canvas& c, int camera) {
    const Color ink = hex(kCameraInk[camera - 1]);
    c.fill(Path().ellipse({16, 16}, 15, 15), hex(0xffffff));
    c.stroke(Path().ellipse({16, 16}, 15, 15), 2, ink);
    artkit::Affine saved = c.transform();
    c.setTransform(saved * artkit::Affine::translate(4, 5) * artkit::Affine::scale(0.3, 0.3));
    cameraBody(c, 64, ink, false);
    c.setTransform(saved);
    caption(c, captionFont(), std::to_string(camera), {22, 24}, 11, ink, hex(0xffffff), 1.5);
}

// An answer slot: empty (0) is a dashed ring, else the camera's chip on the bar's plate.
void answerSlot(Canvas& c, int camera) {
    if (camera == 0) {
        c.fill(Path().ellipse({16, 16}, 14, 14), hex(0xffffff, 0.35));
        for (int n = 0; n < 12; ++n) {
            artkit::Affine saved = c.transform();
            c.setTransform(saved * artkit::Affine::translate(16, 16) * artkit::Affine::rotate(n * 30.0));
            c.fill(Path().rect(-1.2, -15, 2.4, 4), hex(0xffffff, 0.9));
            c.setTransform(saved);
        }
        return;
    }
    orderChip(c, camera);
}

void scoreBar(Canvas& c) {
    c.fill(Path().rect(0, 0, kWidth, 62), vertical(0, 62, {{0, hex(0x2d1b40, 0.92)}, {1, hex(0x4a2c63, 0.92)}}));
    c.fill(Path().rect(0, 58, kWidth, 4), hex(0xf0609c));
    for (int n = 0; n < 8; ++n) c.fill(Path().ellipse({18 + n * 36.5, 8}, 1.6, 1.6), hex(0xfff08a, 0.8));
}

// The chips' centres are 45 points above the bar's foot; above them a ribbon and arrows say the
// order runs from left to right.
constexpr double kOrderBarHeight = 100;

void orderBar(Canvas& c) {
    creamPanel(c, 4, 4, kWidth - 8, kOrderBarHeight - 8, 14);
    c.fill(Path().roundRect(110, 12, 100, 14, 7), hex(0xf0609c));
    for (int n = 0; n < 3; ++n) sparkle(c, {126 + n * 34.0, 19}, 4, hex(0xffffff));
    for (int n = 0; n < 7; ++n) {
        const double x = 30 + 37 * n + 18.5;
        c.fill(Path().polygon({{x - 5, 33}, {x + 5, 38}, {x - 5, 43}}), hex(0xf78fb7));
    }
}

void recBar(Canvas& c) {
    Path bar = Path().roundRect(0.5, 0.5, kRecBarWidth - 1, kRecBarHeight - 1, 9);
    c.fill(bar, vertical(0, kRecBarHeight, {{0, hex(0x1d1428)}, {1, hex(0x3b2552)}}));
    c.stroke(bar, 1, hex(0xffffff, 0.7));
    for (double x = 12; x < kRecBarWidth; x += 12) c.fill(Path().rect(x, 7, 1, 6), hex(0xffffff, 0.35));
}

void targetZone(Canvas& c) {
    Path zone = Path().roundRect(1, 1, kZoneWidth - 2, kRecBarHeight - 2, 5);
    c.fill(zone, hex(0x5ce08a, 0.45));
    c.stroke(zone, 2, hex(0x9dffb8));
}

void recMarker(Canvas& c) {
    glossyRect(c, 0.5, 1, 23, 14, 5, redTone(), 1);
    c.fill(Path().ellipse({6, 8}, 3, 3), hex(0xffffff));
    caption(c, captionFont(), "REC", {15.5, 8}, 6.5, hex(0xffffff), hex(0xb3122e), 0.01);
}

void tick(Canvas& c, bool right) {
    c.fill(Path().ellipse({7, 7}, 6.5, 6.5), right ? hex(0x2c9368) : hex(0xe0405c));
    if (right)
        c.stroke(Path().moveTo({3.6, 7.2}).lineTo({6, 9.8}).lineTo({10.6, 4.4}), 2, hex(0xffffff));
    else
        c.stroke(Path().moveTo({4.2, 4.2}).lineTo({9.8, 9.8}).moveTo({9.8, 4.2}).lineTo({4.2, 9.8}), 2, hex(0xffffff));
}

}  // namespace

void addRunwayPictures(Pictures& out) {
    const std::string dir = "minigame/runway/";
    out.push_back({dir + "bg.png", kWidth, kHeight, backdrop});
    out.push_back({dir + "sorce_bar.png", kWidth, 62, scoreBar});
    out.push_back({dir + "order_of_cameras_bar.png", kWidth, kOrderBarHeight, orderBar});
    out.push_back({dir + "rec_bar.png", kRecBarWidth, kRecBarHeight, recBar});
    out.push_back({dir + "rec.png", kZoneWidth, kRecBarHeight, targetZone});
    out.push_back({dir + "rec_icon.png", 24, 16, recMarker});
    out.push_back({dir + "tick_00.png", 14, 14, [](Canvas& c) { tick(c, true); }});
    out.push_back({dir + "tick_01.png", 14, 14, [](Canvas& c) { tick(c, false); }});
    out.push_back({dir + "cam_icon_b_0.png", kChip, kChip, [](Canvas& c) { answerSlot(c, 0); }});
    for (int camera = 1; camera <= 4; ++camera) {
        const std::string n = std::to_string(camera);
        out.push_back(
            {dir + "camera_" + n + ".png", kCamera, kCamera, [camera](Canvas& c) { cameraButton(c, camera, false); }});
        out.push_back({dir + "camera_" + n + "_01.png", kCamera, kCamera,
                       [camera](Canvas& c) { cameraButton(c, camera, true); }});
        out.push_back({dir + "cam_icon_" + n + ".png", kChip, kChip, [camera](Canvas& c) { orderChip(c, camera); }});
        out.push_back({dir + "cam_icon_b_" + n + ".png", kChip, kChip, [camera](Canvas& c) { answerSlot(c, camera); }});
    }
}

}  // namespace uiart
