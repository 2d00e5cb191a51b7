/*
 * Checks the length and substring helpers, which work through Java, first without a VM and then
 * with one started by the fixture. Positions count whole characters, not bytes or UTF-16 units.
 */
#include <gtest/gtest.h>

#include "Localization/Utf8String.h"
#include "engine/jni/JniHelper.h"
#include "host/JvmHost.h"

namespace {

// Without a VM (a device without the engine's Java side) the utilities answer nothing.
TEST(Utf8StringWithoutJava, AnswersZeroAndEmpty) {
    // A VM started earlier in the process cannot be undone, so the case is skipped.
    if (qe::JniHelper::getJavaVM()) GTEST_SKIP() << "this process already started a VM";
    EXPECT_EQ(utf8StringLength("héllo"), 0);
    EXPECT_EQ(utf8StringSubStringFromIndex("héllo", 1, 3), "");
}

class Utf8StringTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(qhost::JvmHost::start(QUILLORA_HOST_JAVA_DIR, QUILLORA_LIBRARY_DIR)) << qhost::JvmHost::lastError();
    }
};

TEST_F(Utf8StringTest, CountsCharactersNotBytes) {
    // The emoji takes four bytes and two UTF-16 units yet counts once, giving 3 with its
    // neighbours.
    const std::pair<const char*, int> table[] = {{"", 0},
                                                 {"abc", 3},
                                                 {"héllo", 5},
                                                 {"好的", 2},
                                                 {"a\xF0\x9F\x98\x80"
                                                  "b",
                                                  3},
                                                 {"Ｑ!", 2}};
    for (const auto& [text, length] : table) EXPECT_EQ(utf8StringLength(text), length) << text;
}

TEST_F(Utf8StringTest, CutsByCharactersAndHandsBackWhatJavaCut) {
    // The start is included and the end is not.
    EXPECT_EQ(utf8StringSubStringFromIndex("héllo 好的 \xF0\x9F\x98\x80", 6, 8), "好的");
    EXPECT_EQ(utf8StringSubStringFromIndex("héllo 好的 \xF0\x9F\x98\x80", 9, 10), "\xF0\x9F\x98\x80");
    EXPECT_EQ(utf8StringSubStringFromIndex("héllo", 1, 2), "é");
    // An end beyond the text is cut to its length.
    EXPECT_EQ(utf8StringSubStringFromIndex("héllo", 3, 99), "lo");
    EXPECT_EQ(utf8StringSubStringFromIndex("héllo", 4, 1), "");
}

}  // namespace
