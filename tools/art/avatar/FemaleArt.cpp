/*
 * Queues the jobs that draw and write the girl's art, once for each art set. Each item part is
 * painted in figure coordinates on a canvas sized from its slot's frame and saved under its
 * attachment name. The skeleton text refers to those same slot and attachment names, so pictures
 * and skeleton agree only while both come from one catalogue. The ground shadow comes from no item
 * and gets an atlas page of its own.
 */
#include "tools/art/avatar/FemaleArt.h"

#include <cstdio>
#include <set>

#include "tools/art/avatar/Figure.h"
#include "tools/art/avatar/IconArt.h"
#include "tools/art/avatar/ItemPainter.h"
#include "tools/art/avatar/SkeletonFile.h"
#include "tools/art/kit/PngFile.h"

namespace avatar {

namespace {

// The outfit the skeleton shows in its setup pose: what a new player wears.
const char* const kSetupOutfit[] = {"body_1", "hair_1", "eye_shape_12", "bottom_1", "shoes_1", "top_2", "lip_1"};

PartContext contextOf(const CatalogueItem& item, const std::string& slot) {
    PartContext c{item.category, item.number, item.subId, slot, {}};
    // The painter of one part also learns which other slots the item fills.
    for (const CatalogueItemPart& p : item.parts) c.itemSlots.insert(p.slot);
    return c;
}

bool writePart(const CatalogueItem& item, const CatalogueItemPart& part, const ArtSet& set, const std::string& root) {
    const Slot* slot = femaleFigure().slot(part.slot);
    // An unknown slot has no frame to size a canvas from, so the job reports it and writes
    // nothing.
    if (!slot) {
        std::fprintf(stderr, "art: %s names the slot '%s', which the girl's skeleton lacks\n", item.id.c_str(),
                     part.slot.c_str());
        return false;
    }
    PictureSize size = pictureSize(femaleFigure(), slot->frame, set.scale);
    artkit::Canvas canvas(size.width, size.height);
    // From here on painters work in figure units; the transform handles scale, offset and the y
    // flip.
    canvas.setTransform(frameToPicture(slot->frame, size));
    if (!paintItemPart(canvas, contextOf(item, part.slot))) {
        std::fprintf(stderr, "art: no painter draws '%s' of %s\n", part.slot.c_str(), item.id.c_str());
        return false;
    }
    return artkit::writeGreyIndexedPng(root + "/" + set.name + "/avatar/female/spine/" + part.attachment + ".png",
                                       canvas);
}

// The body page: the ground shadow, the one picture of the girl that no item replaces.
bool writeBodyAtlas(const ArtSet& set, const std::string& root) {
    // Used without a null check because girlSlots always adds "shadow".
    const Slot* shadow = femaleFigure().slot("shadow");
    PictureSize size = pictureSize(femaleFigure(), shadow->frame, set.scale);
    int w = size.width, h = size.height;
    artkit::Canvas page(w, h);
    page.setTransform(frameToPicture(shadow->frame, size));
    artkit::Point c = shadow->frame.centre();
    // The ellipse stops 2 units inside the frame while the gradient reaches zero at the frame's
    // edge, so the rim is almost transparent where the fill ends.
    page.fill(
        artkit::Path().ellipse(c, shadow->frame.width() / 2 - 2, shadow->frame.height() / 2 - 2),
        artkit::Paint::radial(c, shadow->frame.width() / 2, shadow->frame.height() / 2,
                              {{0, artkit::Color::rgb(40, 20, 50, 0.35)}, {1, artkit::Color::rgb(40, 20, 50, 0)}}));
    std::string dir = root + "/" + set.name + "/avatar/female/";
    // The region "shadow" covers the whole page and must keep the attachment name femaleSkeleton
    // uses. The text is written only if the picture was.
    return artkit::writeRgbaPng(dir + "body.png", page) &&
           writeTextFile(dir + "body.txt", atlasText("body.png", w, h, {{"shadow", 0, 0, w, h}}));
}

std::string femaleSkeleton(const Catalogue& catalogue) {
    SkeletonDescription d;
    d.figure = &femaleFigure();
    // Relative to skeleton.json, this is the directory writePart fills.
    d.imagesPath = "./spine/";
    SkinAttachments skin;
    skin["shadow"].push_back("shadow");
    for (const CatalogueItem& item : catalogue.items)
        for (const CatalogueItemPart& p : item.parts) skin[p.slot].push_back(p.attachment);
    d.setupAttachments["shadow"] = "shadow";
    // Items are matched by id and their parts entered by slot, so if two outfit items share a slot
    // the later one in the list shows.
    for (const char* id : kSetupOutfit)
        for (const CatalogueItem& item : catalogue.items)
            if (item.id == id)
                for (const CatalogueItemPart& p : item.parts) d.setupAttachments[p.slot] = p.attachment;
    d.skins.push_back({"default", skin});
    d.animations = femaleAnimations();
    return skeletonJson(d);
}

}  // namespace

void addFemaleJobs(const Catalogue& catalogue, const std::string& root, Jobs& jobs) {
    // Built once for all sets, since it holds no pixel sizes.
    std::string skeleton = femaleSkeleton(catalogue);
    std::set<std::string> categories(catalogue.categories.begin(), catalogue.categories.end());
    for (const ArtSet& set : artSets()) {
        for (const CatalogueItem& item : catalogue.items) {
            for (const CatalogueItemPart& part : item.parts)
                jobs.add([&item, &part, set, root] { return writePart(item, part, set, root); });
            jobs.add([&item, set, root] { return writeItemIcon(item, set, root); });
        }
        for (const std::string& category : catalogue.categories)
            jobs.add([category, set, root] { return writeCategoryFrame(category, set, root); });
        jobs.add([set, root] { return writeBodyAtlas(set, root); });
        jobs.add([skeleton, set, root] {
            return writeTextFile(root + "/" + set.name + "/avatar/female/skeleton.json", skeleton);
        });
    }
}

}  // namespace avatar
