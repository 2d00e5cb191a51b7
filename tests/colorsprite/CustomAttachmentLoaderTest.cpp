/*
 * Checks what the loader hands back for each kind of request. The fixture builds a one-region
 * atlas from text in memory and puts a fresh loader over it for each test. A test then asks for a
 * name and a type and reads the answer: a region filled from the atlas, a region without a page
 * when the atlas lacks the name, or null plus an error text for the types that are refused.
 */
#include <gtest/gtest.h>

#include "Classes/ColorSprite/CustomAttachmentLoader.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skin.h"

using namespace qe;

namespace {

const char* kAtlas =
    "\nbody.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "face\n  rotate: false\n  xy: 8, 16\n  size: 20, 30\n  orig: 24, 32\n  offset: 1, 2\n  index: -1\n";

class CustomAttachmentLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        atlas_ = Atlas::createWithData(kAtlas, "avatar/female/", nullptr);
        ASSERT_NE(atlas_, nullptr);
        loader_ = CustomAttachmentLoader_create(atlas_);
    }
    // The loader refers to the atlas, so it is destroyed before the pool lets go of what the test
    // created.
    void TearDown() override {
        loader_.reset();
        AutoreleasePool::getInstance().drain();
    }
    Atlas* atlas_ = nullptr;
    std::unique_ptr<CustomAttachmentLoader> loader_;
    Skin skin_{"default"};
};

TEST_F(CustomAttachmentLoaderTest, AnAtlasRegionGivesAnAtlasAttachment) {
    auto attachment = loader_->newAttachment(skin_, AttachmentType::Region, "face", "face");
    auto* region = dynamic_cast<RegionAttachment*>(attachment.get());
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->getPage(), atlas_->getPages()[0].get());
    EXPECT_FALSE(region->isRotated());
    EXPECT_FLOAT_EQ(region->getRegionOffsetX(), 1);
    EXPECT_FLOAT_EQ(region->getRegionOffsetY(), 2);
    EXPECT_FLOAT_EQ(region->getRegionWidth(), 20);
    EXPECT_FLOAT_EQ(region->getRegionOriginalHeight(), 32);
    // The region starts 8 pixels into a page 64 wide, so its left edge is 8 / 64. Its bottom edge
    // lies at y 16 + 30 = 46, counted from the top of the page.
    EXPECT_FLOAT_EQ(region->getUVs()[RegionAttachment::TopLeftX], 8.f / 64);
    EXPECT_FLOAT_EQ(region->getUVs()[RegionAttachment::BottomLeftY], 46.f / 64);
    EXPECT_EQ(loader_->getAtlas(), atlas_);
}

TEST_F(CustomAttachmentLoaderTest, ANameTheAtlasLacksGivesASpriteAttachmentOfItsOwnSize) {
    auto attachment = loader_->newAttachment(skin_, AttachmentType::Region, "top/2/top_chest_1", "top/2/top_chest_1");
    auto* region = dynamic_cast<RegionAttachment*>(attachment.get());
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->getPage(), nullptr);
    // Four corners with an x and a y each make eight values.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(region->getUVs()[i], 0);
    EXPECT_FLOAT_EQ(region->getRegionWidth(), 1);
    EXPECT_FLOAT_EQ(region->getRegionOriginalWidth(), 1);
    EXPECT_FLOAT_EQ(region->getRegionOffsetX(), 0);

    // The quad is then the attachment's own rectangle.
    region->width = 10;
    region->height = 4;
    region->updateOffset();
    // The rectangle is centred on the origin: a width of 10 puts the left edge at -5, a height of
    // 4 puts the top edge at 2.
    EXPECT_FLOAT_EQ(region->getOffset()[RegionAttachment::BottomLeftX], -5);
    EXPECT_FLOAT_EQ(region->getOffset()[RegionAttachment::TopRightY], 2);
}

TEST_F(CustomAttachmentLoaderTest, OtherAttachmentTypesAreRefused) {
    for (AttachmentType type : {AttachmentType::Mesh, AttachmentType::BoundingBox}) {
        SCOPED_TRACE(testing::Message() << "attachment type " << static_cast<int>(type));
        // Cleared on each round, otherwise the message left by the first type would satisfy the
        // check for the second.
        loader_->setError("");
        EXPECT_EQ(loader_->newAttachment(skin_, type, "face", "face"), nullptr);
        EXPECT_NE(loader_->getError().find("unknown attachment type"), std::string::npos);
    }
}

}  // namespace
