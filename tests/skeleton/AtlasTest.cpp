/*
 * Checks the atlas text reader: page and region values, texture coordinates, defaults, and
 * refusals with their reasons. Texts go in through Atlas::createWithData, which answers null and
 * fills the error string when it refuses. The refusal tests are tables of small texts, one
 * comparing a part of the reason and one the whole message with its line number. The good atlas
 * comes from the shared fixtures, and its cut-off versions are tried as well.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "tests/skeleton/SkeletonFixtures.h"

using namespace qe;

namespace {

class AtlasTest : public ::testing::Test {
protected:
    // The tests never delete the atlases they create; draining the pool here ends them, so atlas
    // pointers must not be kept beyond one test.
    void TearDown() override { AutoreleasePool::getInstance().drain(); }
};

TEST_F(AtlasTest, ReadsPageAndRegionsWithTextureCoordinates) {
    std::string error;
    Atlas* atlas = Atlas::createWithData(kTestAtlas, "avatar/female/", &error);
    ASSERT_NE(atlas, nullptr) << error;
    ASSERT_EQ(atlas->getPages().size(), 1u);
    const AtlasPage& page = *atlas->getPages()[0];
    EXPECT_EQ(page.name, "page.png");
    EXPECT_EQ(page.width, 64);
    EXPECT_EQ(page.height, 32);
    EXPECT_EQ(page.format, "RGBA8888");
    EXPECT_EQ(page.minFilter, "Linear");
    EXPECT_EQ(page.magFilter, "Linear");
    // The second argument of createWithData is put in front of the page name to form its path.
    EXPECT_EQ(atlas->getPagePath(page), "avatar/female/page.png");

    const AtlasRegion* b = atlas->findRegion("b");
    ASSERT_NE(b, nullptr);
    // A region points at the page object held by the atlas, not at a copy.
    EXPECT_EQ(b->page, &page);
    EXPECT_EQ(b->x, 16);
    EXPECT_EQ(b->width, 8);
    EXPECT_EQ(b->height, 4);
    // Region b is trimmed: 8 x 4 pixels are stored of a 16 x 8 picture, and the offset 2, 1 places
    // them within it.
    EXPECT_EQ(b->originalWidth, 16);
    EXPECT_EQ(b->offsetX, 2);
    EXPECT_EQ(b->offsetY, 1);
    // Texture coordinates are pixels over the page size: 16/64 = 0.25 to 24/64 = 0.375 across, and
    // 4/32 = 0.125 down.
    EXPECT_FLOAT_EQ(b->u, 16.f / 64);
    EXPECT_FLOAT_EQ(b->u2, 24.f / 64);
    EXPECT_FLOAT_EQ(b->v2, 4.f / 32);

    // A rotated picture occupies its height across and its width down the page.
    const AtlasRegion* r = atlas->findRegion("r");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->rotate);
    // r is 16 x 8 at x 32, so rotated it covers 8 pixels across, up to 40/64 = 0.625, and 16 down,
    // up to 16/32 = 0.5.
    EXPECT_FLOAT_EQ(r->u2, (32.f + 8) / 64);
    EXPECT_FLOAT_EQ(r->v2, 16.f / 32);
    EXPECT_EQ(atlas->findRegion("missing"), nullptr);
}

TEST_F(AtlasTest, ReadsSeveralPagesAndDefaultsOrigToSize) {
    // The first page ends its lines with LF and the second with CR LF, and the blank line holding
    // just a CR must count as blank too. Region x leaves out rotate, orig, offset and index, so it
    // shows that these are optional.
    const char* text =
        "one.png\nsize: 8,8\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
        "x\n  xy: 0, 0\n  size: 4, 4\n"
        "\n\r\n"
        "two.png\r\nsize: 16,16\r\nformat: RGBA8888\r\nfilter: Linear,Linear\r\nrepeat: none\r\n"
        "y\r\n  rotate: false\r\n  xy: 8, 8\r\n  size: 8, 8\r\n";
    std::string error;
    Atlas* atlas = Atlas::createWithData(text, "", &error);
    ASSERT_NE(atlas, nullptr) << error;
    ASSERT_EQ(atlas->getPages().size(), 2u);
    const AtlasRegion* x = atlas->findRegion("x");
    const AtlasRegion* y = atlas->findRegion("y");
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->page->name, "one.png");
    EXPECT_EQ(y->page->name, "two.png");
    EXPECT_EQ(x->originalWidth, 4);
    EXPECT_EQ(x->originalHeight, 4);
    EXPECT_FLOAT_EQ(y->u, 0.5f);
    // y covers 8 to 16 on a 16-pixel page, so a region may touch the edge exactly: 16/16 = 1.
    EXPECT_FLOAT_EQ(y->v2, 1.f);
}

TEST_F(AtlasTest, RefusesMalformedAtlasesWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The limits are tried one by one. At x 6 a width of 4 ends at 10 on an 8-pixel page,
    // 99999999999 does not fit a 32-bit integer, and in the last text the blank line starts a
    // second page whose missing size is noticed although the first page is complete.
    const Case cases[] = {
        {"", "no page"},
        {"\n\n", "no page"},
        {"p.png\nformat: RGBA8888\n", "has no size"},
        {"p.png\nsize: 0,8\n", "page size"},
        {"p.png\nsize: 8\n", "page size"},
        {"p.png\nsize: 8,x\n", "page size"},
        {"p.png\nsize: 8,8\nfilter: Linear\n", "filter"},
        {"p.png\nsize: 8,8\n  xy: 0, 0\n", "outside a region"},
        {"p.png\nsize: 8,8\na\n  xy: 0, 0\n", "needs xy and size"},
        {"p.png\nsize: 8,8\na\n  size: 4, 4\n", "needs xy and size"},
        {"p.png\nsize: 8,8\na\n  xy: 6, 0\n  size: 4, 4\n", "outside its page"},
        {"p.png\nsize: 8,8\na\n  xy: -1, 0\n  size: 4, 4\n", "outside its page"},
        {"p.png\nsize: 8,8\na\n  rotate: true\n  xy: 0, 0\n  size: 2, 9\n", "outside its page"},
        {"p.png\nsize: 8,8\na\n  xy: 0, 0\n  size: 4, 4\n  rotate: maybe\n", "rotate"},
        {"p.png\nsize: 8,8\na\n  xy: 0 0\n  size: 4, 4\n", "xy"},
        {"p.png\nsize: 8,8\na\n  xy: 99999999999, 0\n  size: 4, 4\n", "xy"},
        {"p.png\nsize: 8,8\na\n  xy: 0, 0\n  size: -4, 4\n", "size"},
        {"p.png\nsize: 8,8\na\n  xy: 0, 0\n  size: 4, 4\n  split: 1, 1, 1, 1\n", "unknown region field"},
        {"p.png\nsize: 8,8\na\n  xy: 0, 0\n  size: 4, 4\n  index\n", "key: value"},
        {"p.png\nsize: 8,8\na\n  xy: 0, 0\n  size: 4, 4\n  index: first\n", "index"},
        {"p.png\nsize: 8,8\na\n  xy: 0, 0\n  size: 4, 4\n  orig: 4, -1\n", "orig"},
        {"p.png\nsize: 8,8\na\n  xy: 0, 0\n  size: 4, 4\n  offset: 1\n", "offset"},
        {"p.png\nsize: 8,8\na\n  xy: 0, 0\n  size: 4, 4\n\nq.png\nb\n  xy: 0, 0\n  size: 4, 4\n", "has no size"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Atlas::createWithData(c.text, "", &error), nullptr) << c.text;
        // The reason is matched as a part of the message, so its other wording may change without
        // breaking this table.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

// A reason found on a line names it; one found only once a page or region is complete names the
// line where that page or region begins, and lines are counted the same with CR LF endings.
TEST_F(AtlasTest, ReasonsNameTheLineTheyAreAbout) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"p.png\nsize: 8,8\na\n  xy: 0, 0\n  size: 4, 4\n  rotate: maybe\n",
         "atlas line 6: rotate must be true or false"},
        {"p.png\r\nsize: 8,8\r\na\r\n  xy: 0 0\r\n  size: 4, 4\r\n", "atlas line 4: xy must be two integers"},
        {"p.png\nsize: 8,8\n  xy: 0, 0\n", "atlas line 3: region field outside a region"},
        {"p.png\nsize: 8,8\na\n  xy: 0, 0\nb\n  xy: 0, 0\n  size: 1, 1\n",
         "atlas line 3: region \"a\" needs xy and size"},
        {"p.png\nsize: 8,8\na\n  xy: 6, 0\n  size: 4, 4\nb\n  xy: 0, 0\n  size: 1, 1\n",
         "atlas line 3: region \"a\" lies outside its page"},
        {"p.png\nsize: 8,8\na\n  xy: 0, 0\n  size: 4, 4\n\n\nq.png\nformat: RGBA8888\nb\n  xy: 0, 0\n",
         "atlas line 8: page \"q.png\" has no size"},
        {"p.png\nsize: 8,8\na\n  xy: 0, 0\n  size: 4, 4\n\nq.png\nsize: 2, 2\nb\n  xy: 0, 0\n  size: 4, 4\n",
         "atlas line 9: region \"b\" lies outside its page"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Atlas::createWithData(c.text, "", &error), nullptr) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST_F(AtlasTest, EveryTruncationOfAGoodAtlasIsReadOrRefusedCleanly) {
    std::string text = kTestAtlas;
    // Some cuts still form a good atlas, for example one right after a region's size, because
    // later fields have defaults. So both outcomes are allowed, but a refusal must give a reason.
    for (size_t length = 0; length < text.size(); ++length) {
        std::string error;
        Atlas* atlas = Atlas::createWithData(text.substr(0, length), "", &error);
        if (!atlas) {
            EXPECT_FALSE(error.empty()) << length;
        }
    }
}

TEST_F(AtlasTest, MissingFileIsRefused) {
    std::string error;
    EXPECT_EQ(Atlas::createWithFile("/nonexistent/body.txt", &error), nullptr);
    EXPECT_NE(error.find("cannot read atlas file"), std::string::npos);
}

}  // namespace
