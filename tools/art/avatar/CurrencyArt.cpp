#include "tools/art/avatar/CurrencyArt.h"

#include <cmath>
#include <vector>

#include "tools/art/avatar/IconArt.h"
#include "tools/art/kit/PngFile.h"

namespace avatar {

namespace {

using artkit::Affine;
using artkit::Canvas;
using artkit::Color;
using artkit::Paint;
using artkit::Path;
using artkit::Point;

// A canvas of `w` × `h` points for a set, drawn in points with y down.
Canvas pointsCanvas(double w, double h, const ArtSet& set) {
    double k = set.scale * 2;
    Canvas c(static_cast<int>(std::lround(w * k)), static_cast<int>(std::lround(h * k)));
    c.setTransform(Affine::scale(k, k));
    return c;
}

Path star(Point c, double outer, double inner, double rotation = -90) {
    std::vector<Point> pts;
    for (int i = 0; i < 10; ++i) {
        double r = i % 2 ? inner : outer, a = (rotation + i * 36) * M_PI / 180;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Path().polygon(pts);
}

bool writeRarityStar(const ArtSet& set, const std::string& root) {
    Canvas c = pointsCanvas(13, 13, set);
    Path s = star({6.5, 7}, 6.2, 2.7);
    c.fill(s, Paint::radial(
                  {5, 5}, 7, 7,
                  {{0, Color::rgb(255, 250, 190)}, {0.5, Color::rgb(255, 208, 60)}, {1, Color::rgb(235, 150, 20)}}));
    c.stroke(s, 0.9, Color::rgb(170, 95, 10));
    c.fill(Path().ellipse({5.2, 5.2}, 1.3, 1), Color::rgb(255, 255, 255, 0.85));
    return artkit::writeRgbaPng(root + "/" + set.name + "/minigame/gacha/items_rarity.png", c);
}

const Paint kGold =
    Paint::radial({-0.4, -0.45}, 1.4, 1.4,
                  {{0, Color::rgb(255, 246, 170)}, {0.45, Color::rgb(250, 196, 52)}, {1, Color::rgb(204, 128, 16)}});

// A coin seen face on, radius r.
void coinFace(Canvas& c, Point p, double r) {
    Affine saved = c.transform();
    c.setTransform(saved * Affine::translate(p.x, p.y) * Affine::scale(r, r));
    c.fill(Path().ellipse({0, 0}, 1, 1), kGold);
    c.stroke(Path().ellipse({0, 0}, 1, 1), 0.09, Color::rgb(160, 95, 12));
    c.stroke(Path().ellipse({0, 0}, 0.76, 0.76), 0.07, Color::rgb(214, 140, 24));
    Path emblem = star({0, 0.04}, 0.5, 0.22);
    c.fill(emblem, Color::rgb(222, 148, 30));
    c.stroke(emblem, 0.05, Color::rgb(255, 236, 150));
    c.setTransform(saved);
}

// A flat stack of n coins seen from the front, bottom coin at p.
void coinStack(Canvas& c, Point p, double r, int n) {
    for (int i = 0; i < n; ++i) {
        double y = p.y - i * r * 0.32;
        Path side = Path().roundRect(p.x - r, y - r * 0.18, 2 * r, r * 0.36, r * 0.18);
        c.fill(side,
               Paint::linear(
                   {p.x - r, 0}, {p.x + r, 0},
                   {{0, Color::rgb(196, 120, 14)}, {0.4, Color::rgb(250, 200, 70)}, {1, Color::rgb(190, 112, 12)}}));
        c.stroke(side, r * 0.05, Color::rgb(150, 88, 10));
    }
    double top = p.y - (n - 1) * r * 0.32 - r * 0.12;
    Path face = Path().ellipse({p.x, top}, r, r * 0.32);
    c.fill(face, Color::rgb(252, 214, 96));
    c.stroke(face, r * 0.05, Color::rgb(170, 100, 12));
}

void sparkle(Canvas& c, Point p, double r) {
    c.fill(star(p, r, r * 0.22, -90).append(Path()), Color::rgb(255, 255, 235, 0.95));
}

bool writeCoins(int level, const ArtSet& set, const std::string& root) {
    Canvas c = pointsCanvas(52, 52, set);
    switch (level) {
        case 1: coinFace(c, {26, 27}, 17); break;
        case 2:
            coinFace(c, {20, 30}, 14);
            coinFace(c, {32, 23}, 14);
            break;
        case 3:
            coinStack(c, {20, 40}, 12, 4);
            coinFace(c, {33, 31}, 13);
            break;
        case 4:
            coinStack(c, {15, 42}, 11, 5);
            coinStack(c, {36, 42}, 11, 3);
            coinFace(c, {27, 34}, 11);
            break;
        case 5:
            coinStack(c, {12, 44}, 10, 4);
            coinStack(c, {26, 44}, 10, 7);
            coinStack(c, {40, 44}, 10, 5);
            coinFace(c, {36, 36}, 10);
            break;
        default: {
            Path pile;
            pile.moveTo({3, 46}).cubicTo({8, 18}, {44, 18}, {49, 46}).close();
            c.fill(pile,
                   Paint::linear({0, 18}, {0, 46}, {{0, Color::rgb(255, 220, 90)}, {1, Color::rgb(205, 130, 18)}}));
            c.stroke(pile, 1, Color::rgb(160, 95, 12));
            for (int i = 0; i < 7; ++i) coinFace(c, {10.0 + i * 5.4, 40.0 - std::sin(i * 0.52) * 14}, 6.5);
            coinFace(c, {26, 22}, 9);
            sparkle(c, {42, 12}, 5);
            sparkle(c, {10, 18}, 3.5);
            break;
        }
    }
    if (level >= 3 && level < 6) sparkle(c, {44, 10}, 4);
    return artkit::writeRgbaPng(root + "/" + set.name + "/iap/iap_coin_lv" + std::to_string(level) + ".png", c);
}

// A banknote centred at p, rotated by `angle` degrees.
void banknote(Canvas& c, Point p, double angle, double w = 34, double h = 18) {
    Affine saved = c.transform();
    c.setTransform(saved * Affine::translate(p.x, p.y) * Affine::rotate(angle));
    Path note = Path().roundRect(-w / 2, -h / 2, w, h, 2);
    c.fill(note,
           Paint::linear({0, -h / 2}, {0, h / 2}, {{0, Color::rgb(150, 220, 130)}, {1, Color::rgb(72, 160, 80)}}));
    c.stroke(note, 0.9, Color::rgb(40, 110, 50));
    c.stroke(Path().roundRect(-w / 2 + 2.5, -h / 2 + 2.5, w - 5, h - 5, 1.5), 0.6, Color::rgb(225, 250, 215));
    c.fill(Path().ellipse({0, 0}, h * 0.3, h * 0.3), Color::rgb(215, 245, 200));
    Path gem = Path().polygon({{0, -h * 0.2}, {h * 0.17, -h * 0.03}, {0, h * 0.22}, {-h * 0.17, -h * 0.03}});
    c.fill(gem, Color::rgb(50, 135, 65));
    c.fill(Path().ellipse({-w * 0.34, 0}, 1.6, 1.6).ellipse({w * 0.34, 0}, 1.6, 1.6), Color::rgb(40, 120, 55));
    c.setTransform(saved);
}

void bundle(Canvas& c, Point p, int notes, double k = 1.0) {
    for (int i = notes - 1; i >= 0; --i) banknote(c, {p.x + i * 0.6, p.y - i * 2.2}, 0, 34 * k, 18 * k);
    Path band = Path().rect(p.x - 4 * k, p.y - notes * 2.2 - 8 * k, 8 * k, notes * 2.2 + 16 * k);
    c.fill(band, Color::rgb(250, 230, 160));
    c.stroke(band, 0.7, Color::rgb(190, 150, 60));
}

bool writeCash(int level, const ArtSet& set, const std::string& root) {
    Canvas c = pointsCanvas(52, 52, set);
    switch (level) {
        case 1: banknote(c, {26, 27}, -12); break;
        case 2:
            banknote(c, {23, 30}, -22);
            banknote(c, {29, 25}, 8);
            break;
        case 3:
            banknote(c, {20, 31}, -30);
            banknote(c, {26, 27}, -8);
            banknote(c, {32, 24}, 14);
            break;
        case 4: bundle(c, {26, 34}, 4); break;
        case 5:
            bundle(c, {18, 38}, 3, 0.85);
            bundle(c, {33, 32}, 5, 0.85);
            break;
        default:
            bundle(c, {15, 43}, 3, 0.72);
            bundle(c, {37, 43}, 3, 0.72);
            bundle(c, {26, 31}, 5, 0.8);
            sparkle(c, {44, 9}, 5);
            break;
    }
    if (level >= 3 && level < 6) sparkle(c, {45, 10}, 4);
    return artkit::writeRgbaPng(root + "/" + set.name + "/iap/iap_money_lv" + std::to_string(level) + ".png", c);
}

bool writeEmptyCell(const ArtSet& set, const std::string& root) {
    Canvas c = pointsCanvas(kIconWidth, kIconHeight, set);
    Path card = Path().roundRect(1.5, 1.5, kIconWidth - 3, kIconHeight - 3, 9);
    c.fill(card,
           Paint::linear({0, 0}, {0, kIconHeight}, {{0, Color::rgb(255, 255, 255)}, {1, Color::rgb(240, 232, 244)}}));
    c.stroke(card, 2, Color::rgb(214, 190, 222));
    c.stroke(Path().roundRect(5, 5, kIconWidth - 10, kIconHeight - 10, 7), 1, Color::rgb(232, 218, 238));
    return artkit::writeRgbaPng(root + "/" + set.name + "/closet/item_icon_empty.png", c);
}

}  // namespace

void addCurrencyJobs(const std::string& root, Jobs& jobs) {
    for (const ArtSet& set : artSets()) {
        jobs.add([set, root] { return writeRarityStar(set, root); });
        jobs.add([set, root] { return writeEmptyCell(set, root); });
        for (int level = 1; level <= kCurrencyLevels; ++level) {
            jobs.add([level, set, root] { return writeCoins(level, set, root); });
            jobs.add([level, set, root] { return writeCash(level, set, root); });
        }
    }
}

}  // namespace avatar
