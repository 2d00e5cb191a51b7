// Every picture ui_art knows must be in build/Resources in both sets, "hd" at twice the pixels of
// "sd", as RGBA and with something drawn in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/uiart/Picture.h"

namespace {

// The defaults describe an unreadable file; -1 can't equal a real colour type, which is read from
// an unsigned byte.
struct Header {
    bool ok = false;
    uint32_t width = 0, height = 0;
    int colourType = -1;
};

// Most significant byte first: 00 00 01 40 gives 256 + 64 = 320. The casts come before the shifts
// because a byte of 128 or more, promoted to int, would not fit when shifted by 24. The caller
// must make sure that at + 3 is inside the buffer.
uint32_t bigEndian(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// The IHDR fields, read straight from the file so that the check does not share the writer's code.
Header readHeader(const std::string& path) {
    // A missing file yields no bytes and so fails the size check below.
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    Header h;
    // 33 bytes are the 8 of the signature plus a whole IHDR chunk: 4 of length, 4 of type, 13 of
    // data and 4 of checksum. Past this check the fixed offsets up to 25 are in range.
    if (bytes.size() < 33 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return h;
    if (std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR") return h;
    h.ok = true;
    // The chunk's data starts at 16: width in 16 to 19, height in 20 to 23, bit depth at 24,
    // colour type at 25.
    h.width = bigEndian(bytes, 16);
    h.height = bigEndian(bytes, 20);
    h.colourType = bytes[25];
    return h;
}

std::string catalogueDir() { return std::string(QUILLORA_TEST_SOURCE_DIR) + "/../content/catalogue"; }

uiart::Pictures pictures() { return uiart::allPictures(catalogueDir()); }

std::string resource(const std::string& set, const std::string& path) {
    return std::string(QUILLORA_BUILD_RESOURCES_DIR) + "/" + set + "/" + path;
}

TEST(UiArtResources, EveryPictureIsInBothSetsAtTwiceTheSizeInHd) {
    uiart::Pictures all = pictures();
    // An empty list would let the loop below pass without checking a file.
    ASSERT_FALSE(all.empty());
    for (const auto& picture : all) {
        SCOPED_TRACE(picture.path);
        Header sd = readHeader(resource("sd", picture.path));
        Header hd = readHeader(resource("hd", picture.path));
        // Stops the test at the first unreadable file; two failed headers would otherwise satisfy
        // the doubling checks as 0 == 2 * 0.
        ASSERT_TRUE(sd.ok && hd.ok);
        EXPECT_EQ(sd.width, uint32_t(uiart::pixels(picture.width, 1)));
        EXPECT_EQ(sd.height, uint32_t(uiart::pixels(picture.height, 1)));
        // Measured against the "sd" file itself, so a width of 101 calls for exactly 202.
        EXPECT_EQ(hd.width, 2 * sd.width);
        EXPECT_EQ(hd.height, 2 * sd.height);
        EXPECT_EQ(sd.colourType, 6);  // RGBA
        EXPECT_EQ(hd.colourType, 6);
    }
}

TEST(UiArtResources, PathsAreUniqueAndNeverTheAvatarArtsOwn) {
    std::set<std::string> seen;
    for (const auto& picture : pictures()) {
        EXPECT_TRUE(seen.insert(picture.path).second) << "drawn twice: " << picture.path;
        // rfind limited to position 0 can only match at the start, which makes this a prefix test;
        // the next check matches anywhere in the path.
        EXPECT_NE(picture.path.rfind("avatar/", 0), 0u) << picture.path;
        EXPECT_EQ(picture.path.find("iap/iap_"), std::string::npos) << picture.path;
        EXPECT_NE(picture.path, "closet/item_icon_empty.png");
        EXPECT_NE(picture.path, "minigame/gacha/items_rarity.png");
    }
}

TEST(UiArtResources, EveryPictureHasPaint) {
    // Drawn here at the "sd" scale: a routine that forgot to paint leaves a clear canvas.
    for (const auto& picture : pictures()) {
        SCOPED_TRACE(picture.path);
        artkit::Canvas canvas(uiart::pixels(picture.width, 1), uiart::pixels(picture.height, 1));
        picture.draw(canvas);
        // The threshold keeps a barely visible trace from counting as paint.
        EXPECT_FALSE(canvas.opaqueBounds(0.05f).empty());
    }
}

}  // namespace

namespace {

// The catalogue's category names, read from the same table the catalogue builder reads.
std::vector<std::string> catalogueCategories() {
    std::ifstream in(catalogueDir() + "/category.tsv");
    std::vector<std::string> names;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        // Blank lines and comments are skipped before the header is looked for, so they may stand
        // above it.
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        // Takes the second column: in "3<tab>hair<tab>x" the tabs are at 1 and 6, and substr(2, 4)
        // gives "hair". Without a second tab the count becomes huge and the name runs to the end
        // of the line.
        size_t tab = line.find('\t');
        size_t end = line.find('\t', tab + 1);
        names.push_back(line.substr(tab + 1, end - tab - 1));
    }
    return names;
}

TEST(UiArtResources, EveryCatalogueCategoryHasBothClosetTabs) {
    std::vector<std::string> categories = catalogueCategories();
    // A category added to or removed from the table needs this number changed too; an unreadable
    // table gives 0 and stops here.
    ASSERT_EQ(categories.size(), 16u);
    std::set<std::string> paths;
    for (const auto& picture : pictures()) paths.insert(picture.path);
    for (const auto& name : categories) {
        EXPECT_TRUE(paths.count("closet/icon_" + name + "_00.png")) << name;
        EXPECT_TRUE(paths.count("closet/icon_" + name + "_01.png")) << name;
    }
}

TEST(UiArtResources, TheSwatchCentreIsExactlyTheGreyTheShaderReplaces) {
    for (const auto& picture : pictures()) {
        if (picture.path != "closet/closet_colour_select_icon.png") continue;
        for (int scale : {1, 2}) {
            artkit::Canvas canvas(uiart::pixels(picture.width, scale), uiart::pixels(picture.height, scale));
            // The routine draws in picture units, so the transform stretches them over the doubled
            // canvas at scale 2.
            canvas.setTransform(artkit::Affine::scale(scale, scale));
            picture.draw(canvas);
            artkit::Color centre = canvas.pixel(canvas.width() / 2, canvas.height() / 2);
            // Channels run from 0 to 1; the tolerance is half of one 8-bit step around 128.
            EXPECT_NEAR(centre.r * 255, 128, 0.5);
            EXPECT_NEAR(centre.g * 255, 128, 0.5);
            EXPECT_NEAR(centre.b * 255, 128, 0.5);
            EXPECT_FLOAT_EQ(centre.a, 1.0f);
        }
        return;
    }
    // Reached only when no picture has the swatch's path, since the loop returns after checking
    // it.
    FAIL() << "no swatch picture";
}

}  // namespace

namespace {

TEST(UiArtResources, EveryJobOfTheCatalogueHasItsPictureAndAMissingTableIsAnError) {
    std::set<std::string> paths;
    for (const auto& picture : pictures()) paths.insert(picture.path);
    std::ifstream in(catalogueDir() + "/gamejob.tsv");
    int jobs = 0;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::string id = line.substr(0, line.find('\t'));
        EXPECT_TRUE(paths.count("task/job_icon_" + id + ".png")) << id;
        ++jobs;
    }
    // Without this, a table that is missing or has only a header would pass unchecked.
    EXPECT_GT(jobs, 0);
    EXPECT_THROW(uiart::allPictures("/nonexistent"), std::runtime_error);
}

}  // namespace
