// The watch every test binary runs with (tests/support/ExpectedMessages.h): what it lets pass and
// what fails the running test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/base/MessageBox.h"
#include "tests/support/ExpectedMessages.h"

namespace {

// EXPECT_NONFATAL_FAILURE intercepts what the watch reports and passes only if the statement
// causes exactly one non-fatal failure containing the given text. That lets the watch be seen
// failing a test without failing this one.
TEST(ExpectedMessages, AnUnexpectedAssertionBoxFailsTheRunningTest) {
    EXPECT_NONFATAL_FAILURE(qe::MessageBox::show("Classes/X.cpp function:f line:1", "Assert error"),
                            "unexpected message box \"Assert error\": Classes/X.cpp function:f line:1");
    EXPECT_NONFATAL_FAILURE(qe::MessageBox::show("Your progress cannot be saved yet", "Saved game"),
                            "unexpected message box \"Saved game\"");
}

TEST(ExpectedMessages, AnUnexpectedEngineErrorFailsTheRunningTestButWarningsAndInfosPass) {
    EXPECT_NONFATAL_FAILURE(qe::logError("Image: not a PNG image"), "unexpected engine error: Image: not a PNG image");
    qe::logWarning("TextLayout: a text is cut");
    qe::logInfo("open url: https://example.com (no opener)");
    // The rejected error is recorded too: one error, one warning and one info make three.
    EXPECT_EQ(qtest::loggedSinceTestStart().size(), 3u);
}

TEST(ExpectedMessages, ADeclaredBoxOrErrorPassesAndTheInnermostMatchingDeclarationClaimsIt) {
    qtest::ExpectMessageBox anySavedGame("Saved game");
    {
        // Claims boxes titled "Saved game" whose text contains "cannot be saved", and requires
        // exactly two of them by the end of the scope.
        qtest::ExpectMessageBox full("Saved game", "cannot be saved", 2);
        qe::MessageBox::show("Your progress cannot be saved yet", "Saved game");
        qe::MessageBox::show("Your progress cannot be saved yet", "Saved game");
        // Not its text: the outer declaration takes it.
        qe::MessageBox::show("Your saved game could not be read", "Saved game");
        EXPECT_EQ(full.count(), 2);
    }
    // Of the three boxes shown, the inner declaration took two, so one is left here. With no count
    // given, a declaration needs at least one match.
    EXPECT_EQ(anySavedGame.count(), 1);
    qtest::ExpectEngineError decode("cannot decode", 1);
    qe::logError("Image: cannot decode the PNG: the PNG data ends early");
}

TEST(ExpectedMessages, ADeclarationThatSeesTooFewOrTooManyFailsWhenItEnds) {
    // The braces belong to the tested statement: the count is checked when the declaration is
    // destroyed, so that has to happen inside the macro.
    EXPECT_NONFATAL_FAILURE({ qtest::ExpectMessageBox never("Assert error"); },
                            "expected a message box \"Assert error\" with \"\" at least once, saw it 0 times");
    EXPECT_NONFATAL_FAILURE(
        {
            qtest::ExpectEngineError twice("Image: ", 2);
            qe::logError("Image: not a PNG image");
        },
        "expected an engine error with \"Image: \" 2 times, saw it 1 times");
    // A count of 0 forbids the box. Since exactly one failure is accepted, this also shows that
    // the declaration claims the box and it is not reported again as unexpected.
    EXPECT_NONFATAL_FAILURE(
        {
            qtest::ExpectMessageBox none("Saved game", "", 0);
            qe::MessageBox::show("Your progress cannot be saved yet", "Saved game");
        },
        "0 times, saw it 1 times");
}

TEST(ExpectedMessages, TestRunsAbortOnAnEngineAssertionUnlessItIsExpected) {
    EXPECT_TRUE(qe::Assert::abortsOnFailure());
    // The threadsafe style runs the death test in a freshly started copy of the binary, which does
    // not depend on the threads this process may have.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH((void)QE_ASSERT(false, "Renderer: popScissor without a matching push"),
                 "Renderer: popScissor without a matching push");
    {
        qtest::ExpectEngineAssertion expected("popScissor");
        EXPECT_FALSE(qe::Assert::abortsOnFailure());
        // While the declaration lives, a failed assertion evaluates to false and execution goes
        // on. Its end brings aborting back, as the last check shows.
        EXPECT_FALSE(QE_ASSERT(false, "Renderer: popScissor without a matching push"));
    }
    EXPECT_TRUE(qe::Assert::abortsOnFailure());
}

}  // namespace
