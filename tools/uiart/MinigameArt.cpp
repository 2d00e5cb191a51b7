// The memory card game's cover and nine faces, the lucky draw's three reel pictures, both games'
// backdrops, and the street's signs that lead to the games the shipped street has no door for.
#include <functional>
#include <string>

#include "tools/uiart/CategoryIcons.h"
#include "tools/uiart/Picture.h"
#include "tools/uiart/Scenery.h"

namespace uiart {

namespace {

constexpr double kCardWidth = 64, kCardHeight = 80;

void cardBase(Canvas& c, Color top, Color bottom, Color rim) {
    Path card = Path().roundRect(1.5, 1.5, kCardWidth - 3, kCardHeight - 3, 8);
    c.fill(card, vertical(0, kCardHeight, {{0, top}, {1, bottom}}));
    c.stroke(card, 2, rim);
}

void drawCover(Canvas& c) {
    cardBase(c, hex(0xff9fc6), hex(0xf0609c), hex(0xc93f7c));
    c.stroke(Path().roundRect(6, 6, kCardWidth - 12, kCardHeight - 12, 5), 1.2, hex(0xffffff, 0.8));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) c.fill(heart({16 + col * 16.0, 16 + row * 16.0}, 8), hex(0xffffff, 0.35));
    c.fill(heart({32, 40}, 22), hex(0xffffff));
}

// Each face: a pastel card with one fashion pictogram, enlarged from the closet's tab drawing.
void drawFace(Canvas& c, int face) {
    static const char* const kPictograms[] = {"one_piece", "shoes", "lip", "bag", "head_accessories",
                                              "necklace",  "wings", "top", "hair"};
    static const uint32_t kTints[] = {0xffd6e8, 0xe6f4ff, 0xfff6c8, 0xd8fbe9, 0xefe4ff,
                                      0xffe7d6, 0xe6f4ff, 0xfff0f5, 0xf3ecff};
    static const uint32_t kInks[] = {0xf0609c, 0x3d9ce0, 0xe0405c, 0x2c9368, 0x7655c0,
                                     0xd98c12, 0x6cc4f5, 0xc93f7c, 0x8a5a2b};
    Color tint = hex(kTints[face - 1]), ink = hex(kInks[face - 1]);
    cardBase(c, hex(0xffffff), tint, ink);
    artkit::Affine saved = c.transform();
    c.setTransform(saved * artkit::Affine::translate(32 - 19 * 1.4, 40 - 18 * 1.4) * artkit::Affine::scale(1.4, 1.4));
    categoryPictogram(c, kPictograms[face - 1], ink, hex(0xfff08a));
    c.setTransform(saved);
}

// The reels stand 52 points apart, so a picture is a little less tall than that.
constexpr double kReelWidth = 64, kReelHeight = 46;

void drawReelPicture(Canvas& c, int n) {
    Path tile = Path().roundRect(1.5, 1.5, kReelWidth - 3, kReelHeight - 3, 9);
    c.fill(tile, vertical(0, kReelHeight, {{0, hex(0xffffff)}, {1, hex(0xffeef5)}}));
    c.stroke(tile, 2, hex(0xf78fb7));
    const double cx = kReelWidth / 2, cy = kReelHeight / 2;
    switch (n) {
        case 1: glossy(c, heart({cx, cy + 1}, 30), cy - 13, cy + 15, redTone(), 1.4); break;
        case 2: glossy(c, star({cx, cy + 1}, 17, 7.5), cy - 16, cy + 15, goldTone(), 1.4); break;
        default: {
            artkit::Affine saved = c.transform();
            c.setTransform(saved * artkit::Affine::translate(cx - 19 * 1.05, cy - 18 * 1.05) *
                           artkit::Affine::scale(1.05, 1.05));
            categoryPictogram(c, "one_piece", hex(0xa07ee6), hex(0xfff08a));
            c.setTransform(saved);
            break;
        }
    }
}

// Both games' red text buttons sit straight on the backdrop: it stays near white wherever a
// button stands, so pure red keeps more than 3:1 against it.
constexpr double kBackdropWidth = 320, kBackdropHeight = 568;

void luckyDrawBackdrop(Canvas& c) {
    c.fill(Path().rect(0, 0, kBackdropWidth, kBackdropHeight),
           vertical(0, kBackdropHeight, {{0, hex(0xfff7fb)}, {1, hex(0xfffdf4)}}));
    bokeh(c, 0, 0, kBackdropWidth, kBackdropHeight, 18, 7);
    // The machine's cabinet behind the three reels (each 80 wide, 52 apart, centred on the screen).
    const double cx = kBackdropWidth / 2, cy = kBackdropHeight / 2;
    const double windowW = kReelWidth + 6, windowH = kReelHeight + 4;
    glossyRect(c, cx - windowW / 2 - 16, cy - 78 - 14, windowW + 32, 156 + 28, 16, pinkTone(), 2);
    c.fill(Path().roundRect(cx - windowW / 2 - 6, cy - 82, windowW + 12, 164, 9), hex(0xffffff));
    for (int reel = -1; reel <= 1; ++reel)
        c.stroke(Path().roundRect(cx - windowW / 2, cy + reel * 52 - windowH / 2, windowW, windowH, 9), 2,
                 hex(0xf0609c));
    for (int n = 0; n < 5; ++n) sparkle(c, {cx - 32 + n * 16.0, cy - 98}, 3.5, hex(0xfff08a));
}

void cardGameBackdrop(Canvas& c) {
    c.fill(Path().rect(0, 0, kBackdropWidth, kBackdropHeight),
           vertical(0, kBackdropHeight, {{0, hex(0xfffafc)}, {1, hex(0xfff3f8)}}));
    for (double y = 0; y < kBackdropHeight; y += 24)
        for (double x = (static_cast<int>(y / 24) % 2) * 12.0; x < kBackdropWidth; x += 24)
            c.fill(heart({x, y}, 5), hex(0xffd6e8, 0.55));
}

// A sandwich board on the pavement: a pastel plate on two legs with the game's pictogram; the
// game's name is a label the street lays over its lower half, so it reads in every language.
constexpr double kSignWidth = 64, kSignHeight = 72;

void streetSign(Canvas& c, const Tone& tone, const std::function<void(Canvas&)>& pictogram) {
    c.stroke(Path().moveTo({14, 50}).lineTo({8, 71}), 3, hex(0x8a5a2b));
    c.stroke(Path().moveTo({50, 50}).lineTo({56, 71}), 3, hex(0x8a5a2b));
    glossyRect(c, 2, 2, kSignWidth - 4, 54, 9, tone, 1.6);
    c.fill(Path().roundRect(6, 36, kSignWidth - 12, 17, 5), hex(0xffffff));
    pictogram(c);
}

void reelPictogram(Canvas& c) {
    for (int n = 0; n < 3; ++n) c.fill(Path().roundRect(11 + n * 15.0, 10, 12, 20, 3), hex(0xffffff));
    c.fill(heart({17, 21}, 9), hex(0xe0405c));
    c.fill(star({32, 20}, 6, 2.6), hex(0xf2b418));
    c.fill(heart({47, 21}, 9), hex(0xe0405c));
}

void cardPictogram(Canvas& c) {
    c.fill(Path().roundRect(16, 8, 18, 24, 3), hex(0xffffff));
    c.fill(Path().roundRect(30, 8, 18, 24, 3), hex(0xfff0f5));
    c.fill(heart({25, 20}, 10), hex(0xf0609c));
    c.fill(heart({39, 20}, 10), hex(0xf0609c));
}

void hangerPictogram(Canvas& c) {
    c.stroke(Path().moveTo({32, 9}).lineTo({32, 14}), 2, hex(0xffffff));
    c.stroke(Path().polygon({{32, 14}, {14, 27}, {50, 27}}), 2.4, hex(0xffffff));
    c.fill(Path().polygon({{24, 19}, {40, 19}, {44, 33}, {20, 33}}), hex(0xffffff, 0.85));
}

void cameraPictogram(Canvas& c) {
    c.fill(Path().roundRect(14, 13, 36, 21, 4), hex(0xffffff));
    c.fill(Path().roundRect(25, 9, 14, 6, 2), hex(0xffffff));
    c.fill(Path().ellipse({32, 23.5}, 7, 7), hex(0x3d9ce0));
    c.fill(Path().ellipse({32, 23.5}, 3.5, 3.5), hex(0xbfe2f7));
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

void addMinigamePictures(Pictures& out) {
    out.push_back({"minigame/cardgame/card_cover.png", kCardWidth, kCardHeight, drawCover});
    for (int face = 1; face <= 9; ++face)
        out.push_back({"minigame/cardgame/card_" + twoDigits(face) + ".png", kCardWidth, kCardHeight,
                       [face](Canvas& c) { drawFace(c, face); }});
    for (int n = 1; n <= 3; ++n)
        out.push_back({"minigame/luckydraw/lucky" + twoDigits(n) + "A.png", kReelWidth, kReelHeight,
                       [n](Canvas& c) { drawReelPicture(c, n); }});
    out.push_back({"minigame/luckydraw/luckydraw_bg.png", kBackdropWidth, kBackdropHeight, luckyDrawBackdrop});
    out.push_back({"minigame/cardgame/cardgame_bg.png", kBackdropWidth, kBackdropHeight, cardGameBackdrop});
    out.push_back({"street/entry_wardrobe.png", kSignWidth, kSignHeight,
                   [](Canvas& c) { streetSign(c, pinkTone(), hangerPictogram); }});
    out.push_back({"street/entry_runway.png", kSignWidth, kSignHeight,
                   [](Canvas& c) { streetSign(c, blueTone(), cameraPictogram); }});
    out.push_back({"street/entry_luckydraw.png", kSignWidth, kSignHeight,
                   [](Canvas& c) { streetSign(c, goldTone(), reelPictogram); }});
    out.push_back({"street/entry_cardgame.png", kSignWidth, kSignHeight,
                   [](Canvas& c) { streetSign(c, lavenderTone(), cardPictogram); }});
}

}  // namespace uiart
