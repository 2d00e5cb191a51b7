// The generated avatar art against the catalogue: every picture the game will ask for exists in
// both sets, item art is recolourable (indexed, grey palette, transparency), and the skeleton
// files name only bones, slots, attachments and regions that exist.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Classes/FemaleAvatarSlots.h"
#include "tests/art/PngReader.h"
#include "tools/art/avatar/Catalogue.h"

namespace {

namespace fs = std::filesystem;
const std::string kResources = QUILLORA_BUILD_RESOURCES_DIR;
const char* const kSets[] = {"sd", "hd"};

// The catalogue is read once, on the first call, and shared by the tests in this file that ask for
// it. A read failure is recorded against the test that called first; later callers get whatever
// the reader left in the object. A loop over an empty list would pass without checking anything,
// so a loop that must not be vacuous needs its own check that the list is not empty.
const avatar::Catalogue& catalogue() {
    static avatar::Catalogue c = [] {
        avatar::Catalogue out;
        std::string error;
        EXPECT_TRUE(avatar::readCatalogue(QUILLORA_CATALOGUE_DIR, out, error)) << error;
        return out;
    }();
    return c;
}

// A file that cannot be opened gives an empty string and no error, so callers have to notice it
// themselves, through a document that is not an object or an atlas without a page.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Facts taken from the raw chunks, because decoding to RGBA would hide whether the file is indexed
// and what its palette holds. Everything stays false or zero when the file is not a readable PNG.
struct PngFacts {
    bool exists = false, indexed = false, greyPalette = false, hasTransparency = false;
    int width = 0, height = 0;
};

PngFacts factsOf(const std::string& path) {
    PngFacts f;
    std::vector<PngChunk> chunks = readPngChunks(path);
    // The header must come first and hold exactly 13 bytes; this also makes the fixed indexes 0 to
    // 9 below valid.
    if (chunks.empty() || chunks[0].type != "IHDR" || chunks[0].data.size() != 13) return f;
    f.exists = true;
    const auto& h = chunks[0].data;
    // PNG stores sizes with the high byte first: the bytes 0, 0, 1, 44 give 1 * 256 + 44 = 300.
    f.width = h[0] << 24 | h[1] << 16 | h[2] << 8 | h[3];
    f.height = h[4] << 24 | h[5] << 16 | h[6] << 8 | h[7];
    // Byte 9 of the header is the colour type, and 3 means indexed colour.
    f.indexed = h[9] == 3;
    for (const PngChunk& c : chunks) {
        if (c.type == "PLTE") {
            // The palette starts as grey when it is a non-empty run of whole RGB triples, and a
            // single uneven entry clears the flag: 90,90,90 keeps it, 90,90,91 does not. Without a
            // PLTE chunk the flag stays false.
            f.greyPalette = c.data.size() % 3 == 0 && !c.data.empty();
            for (size_t i = 0; i + 2 < c.data.size(); i += 3)
                if (c.data[i] != c.data[i + 1] || c.data[i] != c.data[i + 2]) f.greyPalette = false;
        }
        // Only the presence of the chunk is noted, not whether some palette entry is really
        // transparent.
        if (c.type == "tRNS") f.hasTransparency = true;
    }
    return f;
}

// A parse error is not reported here: the document is then left null. Callers must check
// IsObject() before indexing, since RapidJSON asserts on member access to anything else.
rapidjson::Document readJson(const std::string& path) {
    rapidjson::Document d;
    d.Parse(readText(path).c_str());
    return d;
}

// Region names of a text atlas and its page file and size.
struct Atlas {
    std::string page;
    int width = 0, height = 0;
    std::set<std::string> regions;
};

// Sorts lines by shape. With "body.png", "size: 512,256", "face" and "  xy: 2, 2", the page is
// body.png, its size is 512 by 256 and the only region is face. It expects one page per atlas,
// because each unindented line without a colon after the first counts as a region.
Atlas readAtlas(const std::string& path) {
    Atlas a;
    std::istringstream in(readText(path));
    std::string line;
    while (std::getline(in, line)) {
        // Indented lines are the properties of a region. They must be dropped before the size
        // test, or a region's own size could be taken for the page's.
        if (line.empty() || line[0] == ' ') continue;
        if (line.rfind("size:", 0) == 0)
            std::sscanf(line.c_str(), "size: %d,%d", &a.width, &a.height);
        else if (line.find(':') != std::string::npos)
            continue;
        else if (a.page.empty())
            a.page = line;
        else
            a.regions.insert(line);
    }
    return a;
}

}  // namespace

TEST(AvatarArtTest, EveryItemPartIsARecolourableIndexedPictureInBothSetsAtTwiceTheSizeInHd) {
    ASSERT_FALSE(catalogue().items.empty());
    for (const avatar::CatalogueItem& item : catalogue().items) {
        ASSERT_FALSE(item.parts.empty()) << item.id;
        for (const avatar::CatalogueItemPart& part : item.parts) {
            PngFacts sd = factsOf(kResources + "/sd/avatar/female/spine/" + part.attachment + ".png");
            PngFacts hd = factsOf(kResources + "/hd/avatar/female/spine/" + part.attachment + ".png");
            for (const PngFacts* f : {&sd, &hd}) {
                const char* set = f == &sd ? "sd" : "hd";
                // This has to stop the test: two missing pictures both have width 0, and 0 == 2 *
                // 0 would satisfy the size checks below.
                ASSERT_TRUE(f->exists) << set << " " << part.attachment;
                EXPECT_TRUE(f->indexed && f->greyPalette && f->hasTransparency) << set << " " << part.attachment;
            }
            EXPECT_EQ(hd.width, 2 * sd.width) << part.attachment;
            EXPECT_EQ(hd.height, 2 * sd.height) << part.attachment;
        }
    }
}

TEST(AvatarArtTest, EveryItemHasAGreyIconWithAnUnderlayOnItsCategoryFrame) {
    for (const char* set : kSets) {
        SCOPED_TRACE(set);
        std::string dir = kResources + "/" + set + "/avatar/female/items_icon/";
        for (const avatar::CatalogueItem& item : catalogue().items) {
            std::string base = dir + item.category + "/icon_" + item.id;
            PngFacts icon = factsOf(base + ".png");
            ASSERT_TRUE(icon.exists) << base;
            EXPECT_TRUE(icon.indexed && icon.greyPalette && icon.hasTransparency) << base;
            // The underlay is decoded rather than inspected by chunk, so it may use any PNG colour
            // type; only its size is tied to the icon.
            DecodedPng mask = decodePng(base + "_mask.png");
            ASSERT_TRUE(mask.ok) << base;
            EXPECT_EQ(mask.width, icon.width) << base;  // the underlay lies exactly under the icon
            EXPECT_EQ(mask.height, icon.height) << base;
        }
        for (const std::string& category : catalogue().categories)
            EXPECT_TRUE(decodePng(dir + category + "/icon_" + category + ".png").ok) << category;
    }
}

TEST(AvatarArtTest, ItemsOfOneCategoryAndCutLookDifferent) {
    // Same category and sub id: the icons, which show every part, must all differ.
    for (const char* set : kSets) {
        SCOPED_TRACE(set);
        // The outer key is category and sub id, such as "top/2"; the inner map goes from the
        // decoded pixels to the first item that showed them. Items in different groups may
        // therefore look alike.
        std::map<std::string, std::map<std::vector<uint8_t>, std::string>> seen;
        for (const avatar::CatalogueItem& item : catalogue().items) {
            std::string path =
                kResources + "/" + set + "/avatar/female/items_icon/" + item.category + "/icon_" + item.id + ".png";
            DecodedPng icon = decodePng(path);
            ASSERT_TRUE(icon.ok) << path;
            auto& group = seen[item.category + "/" + std::to_string(item.subId)];
            // emplace leaves an existing entry alone, so on a duplicate `it` points at the earlier
            // item and the message can name both.
            auto [it, fresh] = group.emplace(icon.rgba, item.id);
            EXPECT_TRUE(fresh) << item.id << " looks exactly like " << it->second;
        }
    }
}

TEST(AvatarArtTest, CurrencyAndRewardPicturesExistInBothSets) {
    for (const char* set : kSets) {
        SCOPED_TRACE(set);
        std::string root = kResources + "/" + set + "/";
        std::vector<std::string> files = {"minigame/gacha/items_rarity.png", "closet/item_icon_empty.png"};
        for (int level = 1; level <= 6; ++level) {
            files.push_back("iap/iap_coin_lv" + std::to_string(level) + ".png");
            files.push_back("iap/iap_money_lv" + std::to_string(level) + ".png");
        }
        for (const std::string& f : files) {
            DecodedPng png = decodePng(root + f);
            ASSERT_TRUE(png.ok) << set << "/" << f;
            size_t opaque = 0;
            // Alpha is every fourth byte, starting at index 3. The limit is a tenth of the pixels:
            // a 75 by 80 picture has 24000 bytes, so 6000 pixels, and needs more than 600 with
            // alpha above 128.
            for (size_t i = 3; i < png.rgba.size(); i += 4) opaque += png.rgba[i] > 128;
            EXPECT_GT(opaque, png.rgba.size() / 4 / 10) << f << " is nearly empty";
        }
    }
    // The exact size is fixed for the sd picture only; the hd one just has to decode and not be
    // nearly empty.
    DecodedPng sd = decodePng(kResources + "/sd/closet/item_icon_empty.png");
    EXPECT_EQ(sd.width, 75);
    EXPECT_EQ(sd.height, 80);
}

TEST(AvatarArtTest, GirlSkeletonNamesOnlyExistingBonesSlotsAndPictures) {
    for (const char* set : kSets) {
        SCOPED_TRACE(set);
        std::string dir = kResources + "/" + set + "/avatar/female/";
        rapidjson::Document d = readJson(dir + "skeleton.json");
        ASSERT_TRUE(d.IsObject()) << set;
        Atlas atlas = readAtlas(dir + "body.txt");
        DecodedPng page = decodePng(dir + atlas.page);
        ASSERT_TRUE(page.ok) << atlas.page;
        EXPECT_EQ(page.width, atlas.width);
        EXPECT_EQ(page.height, atlas.height);

        std::set<std::string> bones, slots;
        for (const auto& b : d["bones"].GetArray()) {
            // The name is added only after its parent has been looked up, so this also enforces
            // order: a bone listed before its parent, or naming itself as parent, fails.
            if (b.HasMember("parent")) {
                EXPECT_TRUE(bones.count(b["parent"].GetString())) << b["name"].GetString();
            }
            bones.insert(b["name"].GetString());
        }
        for (const auto& s : d["slots"].GetArray()) {
            EXPECT_TRUE(bones.count(s["bone"].GetString())) << s["name"].GetString();
            slots.insert(s["name"].GetString());
        }
        // Each slot name the game's own code lists must be in the skeleton, which keeps the header
        // and the generated file in step.
        for (const char* s : kFemaleAvatarSlots) EXPECT_TRUE(slots.count(s)) << s;

        const auto& skin = d["skins"]["default"];
        std::map<std::string, std::set<std::string>> attachments;
        for (auto slot = skin.MemberBegin(); slot != skin.MemberEnd(); ++slot) {
            EXPECT_TRUE(slots.count(slot->name.GetString())) << slot->name.GetString();
            for (auto a = slot->value.MemberBegin(); a != slot->value.MemberEnd(); ++a) {
                std::string name = a->name.GetString();
                attachments[slot->name.GetString()].insert(name);
                // A picture may come from the packed body atlas or from a loose file under spine/.
                // The attachment name doubles as the path there, sub folders included.
                bool inAtlas = atlas.regions.count(name) != 0;
                EXPECT_TRUE(inAtlas || fs::exists(dir + "spine/" + name + ".png")) << name;
            }
        }
        // The game dresses a slot with setAttachmentByName(slot, attachment): every part must be there.
        for (const avatar::CatalogueItem& item : catalogue().items) {
            // Indexing with a slot that has no attachments creates an empty set, so an unknown
            // slot shows up as a failed expectation and not as a crash.
            for (const avatar::CatalogueItemPart& p : item.parts)
                EXPECT_TRUE(attachments[p.slot].count(p.attachment)) << p.slot << " " << p.attachment;
        }
        // What a slot wears in the setup pose must be one of its own attachments in the default
        // skin. A slot without the key starts empty and is skipped.
        for (const auto& s : d["slots"].GetArray()) {
            if (s.HasMember("attachment")) {
                EXPECT_TRUE(attachments[s["name"].GetString()].count(s["attachment"].GetString()))
                    << s["name"].GetString();
            }
        }
    }
}

namespace {

// True when some key of the animation moves a bone away from its setup pose.
bool moves(const rapidjson::Value& animation, const std::set<std::string>& bones) {
    // There is no early return once a move is found, so the remaining bone names are still checked
    // against the skeleton.
    bool any = false;
    for (auto b = animation["bones"].MemberBegin(); b != animation["bones"].MemberEnd(); ++b) {
        EXPECT_TRUE(bones.count(b->name.GetString())) << b->name.GetString();
        // Small drift does not count: rotation keys of 0, -2.5 and 2.9 degrees leave the result
        // false, while -3 sets it. Translation uses the same limit of 3 on either axis, and other
        // timelines are ignored.
        if (b->value.HasMember("rotate"))
            for (const auto& k : b->value["rotate"].GetArray()) any |= std::fabs(k["angle"].GetDouble()) >= 3;
        if (b->value.HasMember("translate"))
            for (const auto& k : b->value["translate"].GetArray())
                any |= std::fabs(k["x"].GetDouble()) >= 3 || std::fabs(k["y"].GetDouble()) >= 3;
    }
    return any;
}

std::set<std::string> boneNames(const rapidjson::Document& d) {
    std::set<std::string> names;
    for (const auto& b : d["bones"].GetArray()) names.insert(b["name"].GetString());
    return names;
}

}  // namespace

TEST(AvatarArtTest, EveryAnimationTheAvatarsPlayExistsAndMoves) {
    struct Case {
        const char* skeleton;
        std::vector<const char*> animations;
    };
    // The names must match the skeleton files letter for letter, "-copy" included. The girl and
    // the boyfriends have separate lists because their files hold different animations.
    const Case cases[] = {
        {"avatar/female/skeleton.json",
         {"pose_1", "pose_2-copy", "pose_3-copy", "lucky_draw", "flirt", "flirt_finish"}},
        {"avatar/male/skeleton.json", {"pose_1", "pose_2", "pose_3", "flirt_finish", "flirt_finish_2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skeleton);
        // Only the hd skeletons are read here; the sd files are not checked for animations.
        rapidjson::Document d = readJson(kResources + "/hd/" + c.skeleton);
        ASSERT_TRUE(d.IsObject()) << c.skeleton;
        for (const char* name : c.animations) {
            // Checked with ASSERT because the lookup two lines down is only valid for a member
            // that exists.
            ASSERT_TRUE(d["animations"].HasMember(name)) << c.skeleton << " " << name;
            SCOPED_TRACE(name);
            EXPECT_TRUE(moves(d["animations"][name], boneNames(d)));
        }
    }
}

TEST(AvatarArtTest, EveryBoyfriendHasASkinAnAtlasWithEveryRegionAndAPortrait) {
    for (const char* set : kSets) {
        SCOPED_TRACE(set);
        std::string dir = kResources + "/" + set + "/avatar/male/";
        rapidjson::Document d = readJson(dir + "skeleton.json");
        ASSERT_TRUE(d.IsObject()) << set;
        ASSERT_FALSE(catalogue().boyfriends.empty());
        for (int id : catalogue().boyfriends) {
            std::string skin = "bf_" + std::to_string(id);
            SCOPED_TRACE(skin);
            ASSERT_TRUE(d["skins"].HasMember(skin.c_str())) << skin;
            Atlas atlas = readAtlas(dir + skin + ".txt");
            EXPECT_EQ(atlas.page, skin + ".png");
            DecodedPng page = decodePng(dir + atlas.page);
            ASSERT_TRUE(page.ok) << skin;
            EXPECT_EQ(page.width, atlas.width);
            EXPECT_EQ(page.height, atlas.height);
            // A boyfriend is drawn from his own atlas alone, so that atlas must hold the regions
            // of the shared default skin as well as those of his own skin.
            for (const char* s : {"default", skin.c_str()}) {
                const auto& slots = d["skins"][s];
                for (auto slot = slots.MemberBegin(); slot != slots.MemberEnd(); ++slot) {
                    for (auto a = slot->value.MemberBegin(); a != slot->value.MemberEnd(); ++a)
                        EXPECT_TRUE(atlas.regions.count(a->name.GetString())) << skin << " " << a->name.GetString();
                }
            }
            EXPECT_TRUE(decodePng(kResources + "/" + set + "/home/bf_ui/icon_bf_" + std::to_string(id) + ".png").ok)
                << id;
        }
    }
}

TEST(AvatarArtTest, BoyfriendsLookDistinct) {
    // Whole atlas pages are compared, pixel for pixel and in the sd set only; one differing pixel
    // is enough to count as distinct.
    std::map<std::vector<uint8_t>, int> seen;
    for (int id : catalogue().boyfriends) {
        DecodedPng page = decodePng(kResources + "/sd/avatar/male/bf_" + std::to_string(id) + ".png");
        ASSERT_TRUE(page.ok) << id;
        auto [it, fresh] = seen.emplace(page.rgba, id);
        EXPECT_TRUE(fresh) << "bf_" << id << " looks exactly like bf_" << it->second;
    }
}

TEST(AvatarArtCatalogueTest, ReaderDerivesSlotsAndAttachmentsAndRejectsBrokenRows) {
    fs::path dir = fs::path(QUILLORA_TEST_BINARY_DIR) / "art_catalogue";
    fs::create_directories(dir);
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // the reader runs. Writing the same name again replaces the file, which the broken cases below
    // rely on.
    auto write = [&](const char* name, const std::string& text) { std::ofstream(dir / name) << text; };
    // The rows are deliberately out of id order, 9 before 6, so that the check on the category
    // order below means something. The first line also covers skipping a comment ahead of the
    // header.
    write("category.tsv", "# c\ncat_id\tcat_name\n9\ttop\n6\trouge\n");
    write("avatar_item.tsv", "item_id\tcat_id\tsub_id\trarity\ntop_7\t9\t2\t1\nrouge_3\t6\t0\t0\n");
    write("avatar_item_parts.tsv", "item_id\tpart_name\ntop_7\ttop_l_arm_7.png\nrouge_3\trouge_3.png\n");
    write("bf_data.tsv", "bf_id\ttier_id\n4\t2\n");
    avatar::Catalogue c;
    std::string error;
    ASSERT_TRUE(avatar::readCatalogue(dir.string(), c, error)) << error;
    ASSERT_EQ(c.items.size(), 2u);
    EXPECT_EQ(c.items[0].number, 7);
    EXPECT_EQ(c.items[0].parts[0].slot, "top_l_arm");
    EXPECT_EQ(c.items[0].parts[0].attachment, "top/2/top_l_arm_7");  // multi-part: sub id folder
    EXPECT_EQ(c.items[1].parts[0].attachment, "rouge/rouge_3");
    EXPECT_EQ(c.categories, (std::vector<std::string>{"rouge", "top"}));  // id order
    EXPECT_EQ(c.boyfriends, std::vector<int>{4});

    write("avatar_item.tsv", "item_id\tcat_id\tsub_id\trarity\ntop_7\t9\t2\n");
    avatar::Catalogue broken;
    EXPECT_FALSE(avatar::readCatalogue(dir.string(), broken, error));
    EXPECT_NE(error.find("avatar_item.tsv:2"), std::string::npos) << error;

    // Here the row is complete and only its category, 99, is absent from category.tsv, so the
    // rejection can come from nothing else.
    write("avatar_item.tsv", "item_id\tcat_id\tsub_id\trarity\ntop_7\t99\t2\t1\n");
    EXPECT_FALSE(avatar::readCatalogue(dir.string(), broken, error));
}
