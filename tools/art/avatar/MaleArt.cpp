/*
 * Queues the jobs that write each boyfriend's atlas and portrait, plus one skeleton file per art
 * set. Each slot of the male figure is drawn as its own picture, packed onto a page and listed as
 * a region named after the slot. The skeleton uses the same slot names for its attachments, which
 * is what ties the two files together. The portrait skips the atlas and paints a few parts
 * straight into one canvas.
 */
#include "tools/art/avatar/MaleArt.h"

#include <algorithm>

#include "tools/art/avatar/BoyPainter.h"
#include "tools/art/avatar/Figure.h"
#include "tools/art/avatar/SkeletonFile.h"
#include "tools/art/kit/PngFile.h"

namespace avatar {

namespace {

using artkit::Affine;
using artkit::Canvas;

// The boy's figure is the girl's scaled by this much; his painter works in her units.
const Affine kBoyScale = Affine::scale(1.12, 1.08);

Canvas slotPicture(const Slot& slot, const BoyLook& look, double pixelsPerUnit) {
    PictureSize size = pictureSize(maleFigure(), slot.frame, pixelsPerUnit);
    Canvas c(size.width, size.height);
    // The shadow is drawn straight from the slot's frame, so it must not pass through kBoyScale
    // like the painted parts below.
    if (slot.name == "shadow") {
        c.setTransform(frameToPicture(slot.frame, size));
        artkit::Point centre = slot.frame.centre();
        c.fill(
            artkit::Path().ellipse(centre, slot.frame.width() / 2 - 2, slot.frame.height() / 2 - 2),
            artkit::Paint::radial(centre, slot.frame.width() / 2, slot.frame.height() / 2,
                                  {{0, artkit::Color::rgb(30, 30, 50, 0.35)}, {1, artkit::Color::rgb(30, 30, 50, 0)}}));
        return c;
    }
    c.setTransform(frameToPicture(slot.frame, size) * kBoyScale);
    paintBoyPart(c, look, slot.name);
    return c;
}

// Shelf packing, tallest first, two pixels between regions.
bool writeBoyAtlas(int id, const ArtSet& set, const std::string& root) {
    BoyLook look = boyLook(id);
    struct Item {
        std::string name;
        Canvas picture;
        int x = 0, y = 0;
    };
    std::vector<Item> items;
    for (const Slot& slot : maleFigure().slots) items.push_back({slot.name, slotPicture(slot, look, set.scale)});
    // Sorting pointers leaves items in slot order while x and y are written back into them. The
    // vector must not grow after this point, or the pointers would dangle.
    std::vector<Item*> order;
    order.reserve(items.size());
    for (Item& item : items) order.push_back(&item);
    // With the tallest first, the first picture of a row sets its height; the stable sort keeps
    // slot order among equal heights, so the layout is repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [](const Item* a, const Item* b) { return a->picture.height() > b->picture.height(); });
    const int width = static_cast<int>(1024 * set.scale), pad = 2;
    int x = 0, y = 0, rowHeight = 0;
    for (Item* item : order) {
        // For "hd" the page is 1024 wide: at x = 900 a picture 130 wide would end at 1030, so it
        // starts a new row. If the old row was 200 high, y moves down by 202.
        if (x + item->picture.width() > width) {
            x = 0;
            y += rowHeight + pad;
            rowHeight = 0;
        }
        item->x = x;
        item->y = y;
        x += item->picture.width() + pad;
        rowHeight = std::max(rowHeight, item->picture.height());
    }
    int height = y + rowHeight;
    Canvas page(width, height);
    std::vector<AtlasRegion> regions;
    // Regions are listed in slot order, not packing order, with the positions found above.
    for (const Item& item : items) {
        page.draw(item.picture, item.x, item.y);
        regions.push_back({item.name, item.x, item.y, item.picture.width(), item.picture.height()});
    }
    std::string dir = root + "/" + set.name + "/avatar/male/";
    std::string pageName = "bf_" + std::to_string(id) + ".png";
    // The text file is written only if the page was, and either failure makes the job fail.
    return artkit::writeRgbaPng(dir + pageName, page) &&
           writeTextFile(dir + "bf_" + std::to_string(id) + ".txt", atlasText(pageName, width, height, regions));
}

// Head and shoulders for the boyfriend list, on a soft round backdrop.
bool writePortrait(int id, const ArtSet& set, const std::string& root) {
    const double k = set.scale * 2, size = 56;
    Canvas c(static_cast<int>(size * k), static_cast<int>(size * k));
    c.setTransform(Affine::scale(k, k));
    c.fill(artkit::Path().ellipse({size / 2, size / 2}, size / 2 - 1, size / 2 - 1),
           artkit::Paint::radial({size / 2, size / 2 - 6}, size / 2, size / 2,
                                 {{0, artkit::Color::rgb(255, 250, 252)}, {1, artkit::Color::rgb(242, 214, 230)}}));
    // Head and shoulders, girl units x -120..120, y 490..730, onto the portrait.
    double f = size * k / 240;
    // Flips y and centres x = 0. For "sd", f is 56 / 240, so x = -120 lands on pixel 0 and y = 730
    // on 6f = 1.4 pixels from the top; y = 496 meets the bottom edge.
    Affine toPortrait{f, 0, 0, -f, size * k / 2, 736 * f};
    BoyLook look = boyLook(id);
    Canvas figure(c.width(), c.height());
    figure.setTransform(toPortrait);
    // Painted back to front, so the face covers the back hair and the front hair covers the face.
    for (const char* slot : {"hair_back", "chest", "face", "hair_front"}) paintBoyPart(figure, look, slot);
    // Keep the figure inside the round backdrop.
    Canvas round(c.width(), c.height());
    round.setTransform(Affine::scale(k, k));
    round.fill(artkit::Path().ellipse({size / 2, size / 2}, size / 2 - 1, size / 2 - 1), artkit::Color::grey(0));
    // With the upper half filled as well, the mask clips the figure only along the lower half of
    // the circle.
    round.fill(artkit::Path().rect(0, 0, size, size / 2), artkit::Color::grey(0));  // the hair may rise above it
    Canvas clipped(c.width(), c.height());
    clipped.draw(figure, 0, 0);
    for (int py = 0; py < c.height(); ++py)
        for (int px = 0; px < c.width(); ++px) {
            // Multiplying the alphas, rather than testing for inside or outside, keeps the mask's
            // soft edge pixels soft.
            artkit::Color m = round.pixel(px, py), v = clipped.pixel(px, py);
            clipped.setPixel(px, py, v.withAlpha(v.a * m.a));
        }
    c.draw(clipped, 0, 0);
    return artkit::writeRgbaPng(root + "/" + set.name + "/home/bf_ui/icon_bf_" + std::to_string(id) + ".png", c);
}

std::string maleSkeleton(const Catalogue& catalogue) {
    SkeletonDescription d;
    d.figure = &maleFigure();
    d.imagesPath = "./";
    SkinAttachments base, body;
    for (const Slot& slot : maleFigure().slots) {
        // The shadow goes into the default skin alone, so it is shared, while the other slots go
        // into every boyfriend's skin.
        d.setupAttachments[slot.name] = slot.name;
        (slot.name == "shadow" ? base : body)[slot.name].push_back(slot.name);
    }
    d.skins.push_back({"default", base});
    // Every boyfriend's skin holds the same attachments; his own atlas page gives them his look.
    for (int id : catalogue.boyfriends) d.skins.push_back({"bf_" + std::to_string(id), body});
    d.animations = maleAnimations();
    return skeletonJson(d);
}

}  // namespace

void addMaleJobs(const Catalogue& catalogue, const std::string& root, Jobs& jobs) {
    std::string skeleton = maleSkeleton(catalogue);
    for (const ArtSet& set : artSets()) {
        for (int id : catalogue.boyfriends) {
            // The captures are copies because the jobs run later, after this function's locals and
            // loop variables are gone.
            jobs.add([id, set, root] { return writeBoyAtlas(id, set, root); });
            jobs.add([id, set, root] { return writePortrait(id, set, root); });
        }
        jobs.add([skeleton, set, root] {
            return writeTextFile(root + "/" + set.name + "/avatar/male/skeleton.json", skeleton);
        });
    }
}

}  // namespace avatar
