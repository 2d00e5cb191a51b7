#include "tools/art/avatar/IconArt.h"

#include <algorithm>
#include <cmath>

#include "tools/art/avatar/Figure.h"
#include "tools/art/avatar/ItemPainter.h"
#include "tools/art/avatar/Recolour.h"
#include "tools/art/avatar/Shapes.h"
#include "tools/art/kit/PngFile.h"

namespace avatar {

namespace {

using artkit::Affine;
using artkit::Canvas;
using artkit::Color;
using artkit::Paint;
using artkit::Path;

constexpr uint32_t kSkinTone = 0xF6D2B8;

bool isFaceCategory(const std::string& c) {
    return c == "eye_shape" || c == "eye_ball" || c == "eye_shadow" || c == "lip" || c == "rouge";
}

// Make-up is shown on a fixed patch of the face; everything else is fitted to what it draws.
bool fixedBox(const std::string& category, Box& box) {
    if (category == "lip")
        box = {-34, 536, 34, 590};
    else if (category == "rouge")
        box = {-62, 552, 62, 620};
    else if (isFaceCategory(category))
        box = {-58, 580, 58, 650};
    else
        return false;
    return true;
}

void drawItem(Canvas& canvas, const CatalogueItem& item) {
    PartContext ctx{item.category, item.number, item.subId, "", {}};
    for (const CatalogueItemPart& p : item.parts) ctx.itemSlots.insert(p.slot);
    for (const Slot& slot : femaleFigure().slots) {  // the skeleton's draw order
        if (!ctx.has(slot.name)) continue;
        ctx.slot = slot.name;
        paintItemPart(canvas, ctx);
        // On the avatar the face and neck lie between the back and the front hair; the icon shows
        // them through the underlay, so the back hair must leave them free.
        if (slot.name == "hair_back") {
            Path face = Path().ellipse({0, 622}, 57, 74).rect(-19, 480, 38, 80).append(trunk(392, 512, 0));
            canvas.fill(face, Color::grey(0), artkit::Blend::Erase);
        }
    }
}

// Draws the item's icon picture: its parts in the skeleton's order, or the side view of shoes.
void drawIconPicture(Canvas& canvas, const CatalogueItem& item) {
    if (item.category == "shoes") {
        PartContext ctx{item.category, item.number, item.subId, "", {}};
        paintShoesIcon(canvas, ctx);
    } else {
        drawItem(canvas, item);
    }
}

Box drawnBounds(const CatalogueItem& item) {
    const double scale = 0.25;
    Box all{-220, -40, 220, 800};
    Canvas probe(static_cast<int>(all.width() * scale), static_cast<int>(all.height() * scale));
    probe.setTransform(frameToPixels(all, scale));
    drawIconPicture(probe, item);
    artkit::PixelBox px = probe.opaqueBounds(0.05f);
    if (px.empty()) return {-10, 0, 10, 20};
    return {all.x0 + px.x / scale, all.y1 - (px.y + px.height) / scale, all.x0 + (px.x + px.width) / scale,
            all.y1 - px.y / scale};
}

// Figure units → icon pixels, the box centred in the cell inside a margin.
Affine fitting(const Box& box, int width, int height, double margin) {
    double f = std::min((width - 2 * margin) / box.width(), (height - 2 * margin) / box.height());
    double ox = width / 2.0 - box.centre().x * f, oy = height / 2.0 + box.centre().y * f;
    return {f, 0, 0, -f, ox, oy};
}

}  // namespace

bool writeItemIcon(const CatalogueItem& item, const ArtSet& set, const std::string& root) {
    const double k = set.scale * 2;
    const int w = static_cast<int>(kIconWidth * k), h = static_cast<int>(kIconHeight * k);
    Box box;
    bool face = fixedBox(item.category, box);
    if (!face) box = drawnBounds(item);
    Affine toIcon = fitting(box, w, h, 7 * k);

    Canvas icon(w, h);
    icon.setTransform(toIcon);
    if (item.category == "eye_shape") {
        // Eye shapes are shown uncoloured: give their icon the eyes they frame.
        for (int s : {-1, 1}) {
            double x = girl::kEyeX * s, y = girl::kEyeY;
            Canvas eye(w, h);
            eye.setTransform(toIcon);
            eye.fill(Path().ellipse({x, y + 1}, 15, 8.5), Color::grey(252));
            eye.fill(Path().ellipse({x + s * 0.5, y + 0.5}, 8, 8.3), Color::grey(44), artkit::Blend::Atop);
            eye.fill(Path().ellipse({x + s * 0.5 - 3, y + 3.5}, 2.2, 2.2), Color::grey(255), artkit::Blend::Atop);
            icon.draw(eye, 0, 0);
        }
    }
    drawIconPicture(icon, item);

    Canvas mask(w, h);
    if (face || item.category == "hair") {
        Canvas skin(w, h);
        skin.setTransform(toIcon);
        PartContext faceCtx{"body", 1, 1, "face", {"face"}};
        paintBodyPart(skin, faceCtx);
        if (item.category == "hair") {
            PartContext chest{"body", 1, 1, "chest", {"chest"}};
            paintBodyPart(skin, chest);
        }
        mask = recoloured(skin, kSkinTone);
    } else {
        mask = icon.shadow(3 * k, Color::rgb(60, 30, 70, 0.45));
    }
    std::string base = root + "/" + set.name + "/avatar/female/items_icon/" + item.category + "/icon_" + item.id;
    return artkit::writeGreyIndexedPng(base + ".png", icon) && artkit::writeRgbaPng(base + "_mask.png", mask);
}

bool writeCategoryFrame(const std::string& category, const ArtSet& set, const std::string& root) {
    const double k = set.scale * 2;
    const int w = static_cast<int>(kIconWidth * k), h = static_cast<int>(kIconHeight * k);
    Canvas frame(w, h);
    frame.setTransform(Affine::scale(k, k));
    // A soft pastel card; the hue shifts a little per category so neighbouring tabs differ.
    static const uint32_t tints[] = {0xFBE3EE, 0xE6E4FB, 0xE2F3F5, 0xFDF1DC, 0xE9F6E3, 0xF7E4FA};
    size_t hash = 0;
    for (char ch : category) hash = hash * 31 + static_cast<unsigned char>(ch);
    Color tint = Color::hex(tints[hash % 6]);
    frame.fill(Path().roundRect(1.5, 1.5, kIconWidth - 3, kIconHeight - 3, 9),
               Paint::linear({0, 0}, {0, kIconHeight}, {{0, Color::rgb(255, 255, 255)}, {1, tint}}));
    frame.stroke(Path().roundRect(1.5, 1.5, kIconWidth - 3, kIconHeight - 3, 9), 2, Color::rgb(226, 150, 186));
    frame.stroke(Path().roundRect(4.5, 4.5, kIconWidth - 9, kIconHeight - 9, 7), 1, Color::rgb(255, 255, 255, 0.9));
    frame.fill(Path().ellipse({kIconWidth / 2.0, kIconHeight - 12.0}, 26, 5), Color::rgb(200, 140, 180, 0.18));
    return artkit::writeRgbaPng(
        root + "/" + set.name + "/avatar/female/items_icon/" + category + "/icon_" + category + ".png", frame);
}

}  // namespace avatar
