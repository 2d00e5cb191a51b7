// The memory card game's cover and nine faces, and the lucky draw's three reel pictures.
#include <string>

#include "tools/uiart/CategoryIcons.h"
#include "tools/uiart/Picture.h"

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
                                              "necklace", "wings", "top", "hair"};
    static const uint32_t kTints[] = {0xffd6e8, 0xe6f4ff, 0xfff6c8, 0xd8fbe9, 0xefe4ff, 0xffe7d6, 0xe6f4ff, 0xfff0f5, 0xf3ecff};
    static const uint32_t kInks[] = {0xf0609c, 0x3d9ce0, 0xe0405c, 0x2c9368, 0x7655c0, 0xd98c12, 0x6cc4f5, 0xc93f7c, 0x8a5a2b};
    Color tint = hex(kTints[face - 1]), ink = hex(kInks[face - 1]);
    cardBase(c, hex(0xffffff), tint, ink);
    artkit::Affine saved = c.transform();
    c.setTransform(saved * artkit::Affine::translate(32 - 19 * 1.4, 40 - 18 * 1.4) * artkit::Affine::scale(1.4, 1.4));
    categoryPictogram(c, kPictograms[face - 1], ink, hex(0xfff08a));
    c.setTransform(saved);
}

void drawReelPicture(Canvas& c, int n) {
    Path tile = Path().roundRect(1.5, 1.5, 77, 77, 12);
    c.fill(tile, vertical(0, 80, {{0, hex(0xffffff)}, {1, hex(0xffeef5)}}));
    c.stroke(tile, 2, hex(0xf78fb7));
    switch (n) {
    case 1: glossy(c, heart({40, 42}, 50), 18, 64, redTone(), 1.6); break;
    case 2: glossy(c, star({40, 42}, 28, 12), 14, 66, goldTone(), 1.6); break;
    default: {
        artkit::Affine saved = c.transform();
        c.setTransform(saved * artkit::Affine::translate(40 - 19 * 1.8, 40 - 18 * 1.8) * artkit::Affine::scale(1.8, 1.8));
        categoryPictogram(c, "one_piece", hex(0xa07ee6), hex(0xfff08a));
        c.setTransform(saved);
        break;
    }
    }
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

void addMinigamePictures(Pictures& out) {
    out.push_back({"minigame/cardgame/card_cover.png", kCardWidth, kCardHeight, drawCover});
    for (int face = 1; face <= 9; ++face)
        out.push_back({"minigame/cardgame/card_" + twoDigits(face) + ".png", kCardWidth, kCardHeight,
                       [face](Canvas& c) { drawFace(c, face); }});
    for (int n = 1; n <= 3; ++n)
        out.push_back({"minigame/luckydraw/lucky" + twoDigits(n) + "A.png", 80, 80, [n](Canvas& c) { drawReelPicture(c, n); }});
}

}  // namespace uiart
