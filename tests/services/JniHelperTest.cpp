/*
 * Exercises JniHelper against a running Java VM: static method lookup, text conversion both ways
 * and attaching threads. Each test first asserts that testjvm::env() is not null, since nothing
 * after it can work without a VM. The VM pointer that JniHelper stores is shared by the whole
 * process, so a test that clears it saves it first and puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/jni/JniHelper.h"
#include "tests/services/TestJvm.h"

using qe::JniHelper;

namespace {

// The (I) signature picks the code point overload of Character.toString. The char overload could
// not take 0x1F600, which does not fit in 16 bits.
std::string javaCharacterToString(int codePoint) {
    return testjvm::callStaticString("java/lang/Character", "toString", "(I)Ljava/lang/String;", codePoint);
}

TEST(JniHelper, FindsAStaticMethodAndReleasesItsClass) {
    ASSERT_NE(testjvm::env(), nullptr);
    qe::JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "java/lang/System", "currentTimeMillis", "()J"));
    EXPECT_NE(info.classID, nullptr);
    EXPECT_NE(info.methodID, nullptr);
    // The call variant has to match the J in the looked-up signature, because JNI does not check
    // the result type here.
    EXPECT_GT(info.env->CallStaticLongMethod(info.classID, info.methodID), 0);
    // Releasing also clears info.env, so calls through it have to come before this.
    JniHelper::releaseMethodInfo(info);
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_EQ(info.env, nullptr);
}

TEST(JniHelper, AMissingLookupAnswersMissingAndLeavesNoPendingException) {
    JNIEnv* env = testjvm::env();
    ASSERT_NE(env, nullptr);
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
    } cases[] = {
        {"no/such/Klass", "anything", "()V"},
        {"java/lang/System", "noSuchMethod", "()V"},
        {"java/lang/System", "currentTimeMillis", "()I"},  // wrong result type
        {"java/lang/System", "currentTimeMillis", "("},    // malformed signature
        {"java/lang/String", "length", "()I"},             // an instance method, not a static one
        {"java.lang.System", "currentTimeMillis", "()J"},  // dotted name is not a class path
        {nullptr, "currentTimeMillis", "()J"},
        {"java/lang/System", nullptr, "()J"},
        {"java/lang/System", "currentTimeMillis", nullptr},
    };
    // The cases share one env. An exception left pending by one case would spoil the JNI calls of
    // the next, so it is checked on every pass.
    for (const Case& c : cases) {
        // Building a std::string from a null pointer is undefined, and two of the cases hold a
        // null name.
        SCOPED_TRACE(std::string(c.className ? c.className : "(null)") + "." + (c.method ? c.method : "(null)"));
        qe::JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature));
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_FALSE(env->ExceptionCheck());
    }
}

TEST(JniHelper, WithoutAVmEveryLookupAnswersMissing) {
    ASSERT_NE(testjvm::env(), nullptr);
    // This is the test's only copy of the pointer. The checks up to the restore are EXPECTs
    // because a failed ASSERT would return early and leave later tests without a VM.
    JavaVM* vm = JniHelper::getJavaVM();
    JniHelper::setJavaVM(nullptr);
    qe::JniMethodInfo info;
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "java/lang/System", "currentTimeMillis", "()J"));
    qe::JniScopedMethod scoped("java/lang/System", "currentTimeMillis", "()J");
    EXPECT_FALSE(scoped.found());
    JniHelper::setJavaVM(vm);
    EXPECT_TRUE(qe::JniScopedMethod("java/lang/System", "currentTimeMillis", "()J").found());
}

TEST(JniHelper, JniOnLoadStoresTheVm) {
    ASSERT_NE(testjvm::env(), nullptr);
    JavaVM* vm = JniHelper::getJavaVM();
    JniHelper::setJavaVM(nullptr);
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
    EXPECT_EQ(JniHelper::getJavaVM(), vm);
    JniHelper::setJavaVM(vm);
}

TEST(JniHelper, StringsRoundTripInStandardUtf8) {
    JNIEnv* env = testjvm::env();
    ASSERT_NE(env, nullptr);
    struct Case {
        std::string text;
        // Counted in UTF-16 units, as GetStringLength does: "smile " gives 6 and the emoji 2, so
        // 8.
        int javaLength;
    } cases[] = {
        {"", 0},
        {"plain ascii", 11},
        {"\xC3\xBC"
         "ber caf\xC3\xA9",
         9},                              // two-byte characters
        {"\xE6\x97\xA5\xE6\x9C\xAC", 2},  // CJK
        {"smile \xF0\x9F\x98\x80", 8},    // beyond the basic plane: a surrogate pair
        {std::string("a\0b", 3), 3},      // an embedded NUL survives
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        qe::JniLocalRef<jstring> java(env, JniHelper::newStringUTF(env, c.text));
        ASSERT_NE(java.get(), nullptr);
        EXPECT_EQ(env->GetStringLength(java.get()), c.javaLength);
        EXPECT_EQ(JniHelper::jstringToString(env, java.get()), c.text);
    }
}

TEST(JniHelper, JavaCharactersBecomeStandardUtf8) {
    ASSERT_NE(testjvm::env(), nullptr);
    // JNI's modified UTF-8 would spell this as two three-byte surrogates; the standard form is one
    // four-byte sequence.
    EXPECT_EQ(javaCharacterToString(0x1F600), "\xF0\x9F\x98\x80");
    EXPECT_EQ(javaCharacterToString(0), std::string("\0", 1));
    // A lone surrogate has no UTF-8 form.
    EXPECT_EQ(javaCharacterToString(0xD800), "\xEF\xBF\xBD");
}

TEST(JniHelper, InvalidUtf8BecomesReplacementCharacters) {
    JNIEnv* env = testjvm::env();
    ASSERT_NE(env, nullptr);
    const std::string replacement = "\xEF\xBF\xBD";
    // Each byte that belongs to no valid sequence gets its own replacement: "a\xE2\x82" keeps the
    // a and yields two, one for each stray byte.
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {"\xFF", replacement},
        {"a\xE2\x82", "a" + replacement + replacement},                               // cut short
        {"\xC0\x80", replacement + replacement},                                      // overlong NUL
        {"\xED\xA0\x80", replacement + replacement + replacement},                    // an encoded surrogate
        {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},  // above U+10FFFF
    };
    for (const Case& c : cases) {
        // The index comes from pointer arithmetic, so c has to stay a reference into cases.
        SCOPED_TRACE(testing::Message() << "case " << &c - &cases[0]);
        qe::JniLocalRef<jstring> java(env, JniHelper::newStringUTF(env, c.text));
        EXPECT_EQ(JniHelper::jstringToString(env, java.get()), c.expected);
    }
    EXPECT_EQ(JniHelper::jstringToString(env, nullptr), "");
    EXPECT_EQ(JniHelper::jstringToString(nullptr, nullptr), "");
}

TEST(JniHelper, AnotherThreadIsAttachedOnDemand) {
    ASSERT_NE(testjvm::env(), nullptr);
    bool attached = false;
    bool found = false;
    std::thread worker([&] {
        JNIEnv* env = JniHelper::getEnv();
        attached = env != nullptr;
        found = qe::JniScopedMethod("java/lang/System", "currentTimeMillis", "()J").found();
    });
    // The worker writes both flags by reference; only after the join may this thread read them.
    worker.join();
    EXPECT_TRUE(attached);
    EXPECT_TRUE(found);
}

}  // namespace
