/*
 * Checks the skeleton JSON reader: what it stores from a good skeleton, which values the scale
 * touches, and how it refuses bad input. Most tests go through read(), which pairs a fresh reader
 * with the SpriteFallbackLoader on the fixture atlas and passes out the error text. Refusal means
 * a null result plus a reason, and that is tried with spoiled skeletons, cut-off text, extreme
 * nesting and a missing file. One test uses the reader's plain atlas loading instead, where an
 * attachment without a region is an error.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/skeleton/SkeletonFixtures.h"

using namespace qe;

namespace {

class SkeletonJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        atlas_ = Atlas::createWithData(kTestAtlas, "", nullptr);
        ASSERT_NE(atlas_, nullptr);
    }
    // The atlas and the skeleton data read by a test are not deleted by hand; they end with this
    // drain.
    void TearDown() override { AutoreleasePool::getInstance().drain(); }

    // The scale has to be set before reading, since it is worked into the stored values. Loader
    // and reader end with this call, so the error text is copied out for the caller, on success as
    // well as on failure.
    SkeletonData* read(const std::string& json, float scale = 1, std::string* error = nullptr) {
        SpriteFallbackLoader loader(atlas_);
        SkeletonJson reader(loader);
        reader.setScale(scale);
        SkeletonData* data = reader.readSkeletonData(json);
        if (error) *error = reader.getError();
        return data;
    }

    Atlas* atlas_ = nullptr;
};

TEST_F(SkeletonJsonTest, ReadsBonesSlotsSkinsAndAnimationsWithTheDataScale) {
    std::string error;
    // With scale 0.5 the scaled values differ from the file's, so a length left unscaled, or an
    // angle scaled by mistake, shows up.
    SkeletonData* data = read(kTestSkeleton, 0.5f, &error);
    ASSERT_NE(data, nullptr) << error;
    EXPECT_EQ(data->getAtlas(), atlas_);

    ASSERT_EQ(data->getBones().size(), 3u);
    const BoneData& body = data->getBones()[1];
    // Bones are referred to by index in file order: root is 0, body 1 and arm 2.
    EXPECT_EQ(body.parentIndex, 0);
    // 10, 20 and 30 in the file become 5, 10 and 15.
    EXPECT_FLOAT_EQ(body.x, 5);
    EXPECT_FLOAT_EQ(body.y, 10);
    EXPECT_FLOAT_EQ(body.length, 15);
    EXPECT_FLOAT_EQ(body.rotation, 90);  // angles are not scaled
    const BoneData& arm = data->getBones()[2];
    EXPECT_FLOAT_EQ(arm.scaleX, 2);
    // The arm gives just scaleX in the file, so scaleY falls back to 1.
    EXPECT_FLOAT_EQ(arm.scaleY, 1);

    ASSERT_EQ(data->getSlots().size(), 3u);
    const SlotData& s = data->getSlots()[1];
    EXPECT_EQ(s.boneIndex, 2);
    EXPECT_EQ(s.attachmentName, "s");
    // The color "FF800080" is read as RRGGBBAA: FF is 1, 80 is 128/255 and 00 is 0.
    EXPECT_FLOAT_EQ(s.color.r, 1);
    EXPECT_NEAR(s.color.g, 128 / 255.f, 1e-6);
    EXPECT_FLOAT_EQ(s.color.b, 0);
    EXPECT_NEAR(s.color.a, 128 / 255.f, 1e-6);
    // Slot A has no color in the file and gets a fully opaque one.
    EXPECT_FLOAT_EQ(data->getSlots()[0].color.a, 1);

    const Skin* skin = data->getDefaultSkin();
    ASSERT_NE(skin, nullptr);
    // Attachments are looked up by slot index and name, and slot S is index 1.
    auto* sprite = dynamic_cast<const RegionAttachment*>(skin->getAttachment(1, "s"));
    ASSERT_NE(sprite, nullptr);
    // No page means that the loader found no region and took the sprite fallback.
    EXPECT_EQ(sprite->getPage(), nullptr);
    // Attachment offsets and sizes are scaled as well: x 1 becomes 0.5 and width 4 becomes 2.
    EXPECT_FLOAT_EQ(sprite->x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->width, 2);
    auto* alias = dynamic_cast<const RegionAttachment*>(skin->getAttachment(2, "b_alias"));
    ASSERT_NE(alias, nullptr);
    // The key in the skin is the attachment's name, while the "name" field inside it gives the
    // path used to find the region.
    EXPECT_EQ(alias->getName(), "b_alias");
    EXPECT_EQ(alias->getPath(), "a");
    EXPECT_NE(alias->getPage(), nullptr);
    ASSERT_NE(data->findSkin("bf_1"), nullptr);
    // The named skin puts region r under the same slot and name "a", which is how a skin swaps the
    // picture without touching the slots.
    EXPECT_EQ(data->findSkin("bf_1")->getAttachment(0, "a")->getPath(), "r");

    const Animation* turn = data->findAnimation("turn");
    ASSERT_NE(turn, nullptr);
    // The duration is the time of the last key, here 2 s from rotate and scale, although translate
    // ends at 1 s.
    EXPECT_FLOAT_EQ(turn->getDuration(), 2);
    ASSERT_EQ(turn->boneTimelines.size(), 3u);
    const BoneTimeline& translate = turn->boneTimelines[1];
    EXPECT_EQ(translate.kind, BoneTimeline::Translate);
    EXPECT_EQ(translate.frames[0].curve.type, Curve::Stepped);
    EXPECT_FLOAT_EQ(translate.frames[1].x, 2);  // translations are scaled
    const BoneTimeline& scale = turn->boneTimelines[2];
    EXPECT_FLOAT_EQ(scale.frames[1].x, 3);  // scales are not
    EXPECT_EQ(data->findAnimation("ease")->boneTimelines[0].frames[0].curve.type, Curve::Bezier);

    const Animation* dress = data->findAnimation("dress");
    ASSERT_NE(dress, nullptr);
    ASSERT_EQ(dress->attachmentTimelines.size(), 1u);
    // A null attachment name in the file is stored as an empty name, which clears the slot.
    EXPECT_EQ(dress->attachmentTimelines[0].frames[1].name, "");
    ASSERT_EQ(dress->drawOrderTimeline.frames.size(), 2u);
    // Frames hold the complete order as slot indices. A moves from place 0 to 2, so S, B, A is 1,
    // 2, 0.
    EXPECT_EQ(dress->drawOrderTimeline.frames[0].order, (std::vector<int>{1, 2, 0}));
    // A key without offsets is stored as an empty list, standing for the setup order.
    EXPECT_TRUE(dress->drawOrderTimeline.frames[1].order.empty());
}

TEST_F(SkeletonJsonTest, TheAtlasLoaderRefusesAnAttachmentWithoutRegion) {
    // Given an atlas instead of a loader, the reader has no sprite fallback, so "s" of slot S
    // makes the whole skeleton fail.
    SkeletonJson reader(atlas_);
    EXPECT_EQ(reader.readSkeletonData(kTestSkeleton), nullptr);
    EXPECT_NE(reader.getError().find("region not found in atlas: \"s\""), std::string::npos) << reader.getError();
}

// Each case is the fixture skeleton with one part spoiled.
TEST_F(SkeletonJsonTest, RefusesMalformedSkeletonsWithAReason) {
    struct Case {
        const char* json;
        // A null reason marks the one text that must be accepted.
        const char* reason;
    };
    // Some refusals depend on order or range. A bone may not come before its parent, and 1e300
    // does not fit a float. With two slots, moving "s" from 0 by 2 leaves the list. Offsets must
    // name slots in setup order, so the same swap of "s" and "t" is refused when "t" comes first
    // and accepted when "s" does.
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"bones\": [", "not JSON"},
        {"not json", "not JSON"},
        {"[]", "not a JSON object"},
        {"{}", "no bones"},
        {R"({"bones": {}})", "must be an array"},
        {R"({"bones": [{"x": 1}]})", "has no name"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "defined twice"},
        {R"({"bones": [{"name": "b", "parent": "a"}, {"name": "a"}]})", "unknown parent bone \"a\""},
        {R"({"bones": [{"name": "a", "x": "1"}]})", "x must be a number"},
        {R"({"bones": [{"name": "a", "x": 1e300}]})", "out of range"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "unknown bone \"b\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "FFF"}]})", "RRGGBBAA"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "GG0000FF"}]})", "RRGGBBAA"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "x"}]})", "in no skin"},
        {R"({"bones": [{"name": "a"}], "skins": {"default": {"t": {}}}})", "unknown slot \"t\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"m": {"type": "mesh"}}}}})",
         "unknown attachment type"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"m": {"type": "weird"}}}}})",
         "unknown attachment type \"weird\""},
        {R"({"bones": [{"name": "a"}], "ik": [{"name": "x"}]})", "unsupported section \"ik\""},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"b": {}}}}})", "unknown bone \"b\""},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"slots": {"s": {}}}}})", "unknown slot \"s\""},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"shear": []}}}}})", "unsupported timeline"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         "time order"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": -1}]}}}}})",
         "negative"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"curve": [0, 1]}]}}}}})",
         "four numbers"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"curve": "bouncy"}]}}}}})",
         "unknown curve"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [5]}}}}})", "must be an object"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "animations": {"x": {"slots": {"s": {"attachment": [{"name": "nope"}]}}}}})",
         "in no skin"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}, {"name": "t", "bone": "a"}],
             "animations": {"x": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 2}]}]}}})",
         "leaves the draw order"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}, {"name": "t", "bone": "a"}],
             "animations": {"x": {"drawOrder": [{"offsets": [{"slot": "t", "offset": -1}, {"slot": "s", "offset": 1}]}]}}})",
         "setup order"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}, {"name": "t", "bone": "a"}],
             "animations": {"x": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 1}, {"slot": "t", "offset": -1}]}]}}})",
         nullptr},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "animations": {"x": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 0.5}]}]}}})",
         "integer"},
    };
    for (const Case& c : cases) {
        std::string error;
        SkeletonData* data = read(c.json, 1, &error);
        if (!c.reason) {
            EXPECT_NE(data, nullptr) << c.json << " -> " << error;
            // The accepted text has no reason to look for, so the checks for refusals are skipped.
            continue;
        }
        EXPECT_EQ(data, nullptr) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
    }
}

TEST_F(SkeletonJsonTest, EveryTruncationOfAGoodSkeletonIsRefusedCleanly) {
    // The last character is the brace that closes the outermost object, so any shorter piece is
    // incomplete JSON. That is why each cut must be refused here, while a cut atlas may still be
    // readable.
    std::string json = kTestSkeleton;
    for (size_t length = 0; length < json.size(); ++length) {
        std::string error;
        // Names the cut length in the failures of both checks below.
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        EXPECT_EQ(read(json.substr(0, length), 1, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(SkeletonJsonTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // The list of bones holds 200000 nested arrays with balanced brackets, so the text is valid
    // JSON; a reader that recursed once per level could run out of stack.
    std::string json = "{\"bones\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    std::string error;
    EXPECT_EQ(read(json, 1, &error), nullptr);
    // The reason is about bone 0 being an array, not about broken JSON, so the nesting itself must
    // get through parsing.
    EXPECT_NE(error.find("bone 0 must be an object"), std::string::npos) << error;
}

TEST_F(SkeletonJsonTest, MissingFileIsRefused) {
    SpriteFallbackLoader loader(atlas_);
    SkeletonJson reader(loader);
    // A file that cannot be read is reported in the same way as bad content: a null result and a
    // reason in getError().
    EXPECT_EQ(reader.readSkeletonDataFile("/nonexistent/skeleton.json"), nullptr);
    EXPECT_NE(reader.getError().find("cannot read skeleton file"), std::string::npos);
}

}  // namespace
