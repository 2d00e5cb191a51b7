/*
 * Checks how a part's file name, category and sub id become a slot name and an attachment path,
 * one table row per rule.
 */
#include <gtest/gtest.h>

#include "Classes/Item/AvatarItemParts.h"
#include "engine/base/AutoreleasePool.h"

TEST(AvatarItemParts, DerivesSlotAndAttachmentFromThePartFileName) {
    struct Case {
        const char* partName;
        const char* category;
        int subID;
        bool multiParts;
        const char* slot;
        const char* attachment;
    };
    // The slot ends at the last "_" and the base at the last ".", so "eye.shape_x.v2.png" gives
    // slot "eye.shape" and base "eye.shape_x.v2". The sub id enters the path just when multiParts
    // is true, which is why the necklace's 3 does not show up.
    const Case cases[] = {
        {"top_chest_1.png", "top", 3, true, "top_chest", "top/3/top_chest_1"},
        {"necklace_1.png", "necklace", 3, false, "necklace", "necklace/necklace_1"},
        {"face.png", "body", 1, true, "face.png", "body/1/face"},                // no "_": the whole name is the slot
        {"hair_front_a", "hair", 2, true, "hair_front", "hair/2/hair_front_a"},  // no ".": the whole name is the base
        {"eye.shape_x.v2.png", "eye_shape", 0, true, "eye.shape", "eye_shape/0/eye.shape_x.v2"},
        {"", "lip", 0, false, "", "lip/"},
    };
    for (const auto& c : cases) {
        AvatarItemParts* part = AvatarItemParts::createWithPartName(c.partName, c.category, c.subID, c.multiParts);
        EXPECT_EQ(part->getSlotName(), c.slot) << c.partName;
        EXPECT_EQ(part->getAttachmentName(), c.attachment) << c.partName;
    }
    qe::AutoreleasePool::getInstance().drain();
}
