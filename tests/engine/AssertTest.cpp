/*
 * Checks what a failed engine assertion does in its two modes. In a test run it aborts at the
 * call; while an ExpectEngineAssertion is alive it is logged, shown in a message box and then
 * ignored, as in the shipped game. One table of misuses is run through both modes, so each entry
 * must abort in the first and be reported once in the second. There is no fixture here, so the
 * tests clear the log and drain the pool themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MessageBox.h"
#include "engine/base/String.h"
#include "engine/scene/Node.h"
#include "tests/support/ExpectedMessages.h"

using namespace qe;

namespace {

// Counts how often the message arguments are evaluated; arguments with side effects would run only
// on a failure.
int evaluations = 0;
int counted() { return ++evaluations; }

TEST(EngineAssert, AFailedCheckIsLoggedBoxedAndIgnoredInTheShippedGame) {
    MessageBox::clearLog();
    evaluations = 0;
    EXPECT_TRUE(QE_ASSERT(1 + 1 == 2, "never formatted %d", counted()));
    EXPECT_EQ(evaluations, 0) << "the message is only built for a failure";
    {
        qtest::ExpectEngineAssertion failed("Renderer: index 7 outside the 3 vertices given", 1);
        // The macro yields the condition's value, so a caller can test it and back out when the
        // game goes on.
        EXPECT_FALSE(QE_ASSERT(7 < 3, "Renderer: index %d outside the %d vertices given", 7, 3));
    }
    ASSERT_EQ(MessageBox::log().size(), 1u);
    const MessageBoxEntry& box = MessageBox::log()[0];
    EXPECT_EQ(box.title, "Assert error");
    // The game's soft-assert text first, then the reason.
    EXPECT_EQ(box.text.find(__FILE__ " function:TestBody line:"), 0u) << box.text;
    EXPECT_NE(box.text.find("\nRenderer: index 7 outside the 3 vertices given"), std::string::npos) << box.text;
    const std::vector<LogEntry> logged = qtest::loggedSinceTestStart();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, LogLevel::Error);
    // The log puts the reason first and the place after it, the reverse of the box. Comparing find
    // with 0 demands that the text starts this way.
    EXPECT_EQ(logged[0].text.find("Renderer: index 7 outside the 3 vertices given (" __FILE__ " function:TestBody"), 0u)
        << logged[0].text;
    EXPECT_TRUE(Assert::abortsOnFailure()) << "the expectation hands the abort back when it ends";
}

// Misuse the engine used to print about and ignore: each aborts a test run at the call.
struct Misuse {
    const char* name;
    // Called once in a child process that dies and once in this process, so it must build its own
    // objects and depend on nothing from an earlier call.
    std::function<void()> provoke;
    // Serves as a regular expression in the death test and as plain text in the other, so an entry
    // should avoid characters special to regular expressions.
    const char* message;
};

// In the first two entries the earlier calls are valid and only the last one is refused: the first
// parent, or the first key, settles what is allowed afterwards.
const Misuse kMisuses[] = {
    {"a child added to a second parent",
     [] {
         Node* child = Node::create();
         Node::create()->addChild(child);
         Node::create()->addChild(child);
     },
     "Node::addChild: the child already has a parent; ignored"},
    {"a text key on a dictionary of integer keys",
     [] {
         Dictionary* d = Dictionary::create();
         d->setObject(String::create("one"), 1L);
         d->setObject(String::create("two"), "two");
     },
     "Dictionary: a text key was used on a dictionary of integer keys; ignored"},
    {"a fade on a node without opacity", [] { Node::create()->runAction(FadeTo::create(1, 0)); },
     "a colour action on a node without colour and opacity; ignored"},
};

TEST(EngineAssert, MisuseAbortsATestRunAtTheCall) {
    // The threadsafe style starts the test program again for each death check instead of only
    // forking, which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Misuse& m : kMisuses) EXPECT_DEATH(m.provoke(), m.message) << m.name;
}

TEST(EngineAssert, MisuseIsIgnoredWhenTheShippedGameGoesOn) {
    for (const Misuse& m : kMisuses) {
        SCOPED_TRACE(m.name);
        // Lives for one pass of the loop, so each misuse has to be reported exactly once by
        // itself.
        qtest::ExpectEngineAssertion reported(m.message, 1);
        m.provoke();
    }
    // Ignored, not half done: the child stays with its first parent.
    Node* first = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    {
        qtest::ExpectEngineAssertion reported("already has a parent", 1);
        Node::create()->addChild(child);
    }
    // The refusal must come before either side is changed; otherwise the child would point to one
    // parent while listed by another.
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(first->getChildrenCount(), 1u);
    AutoreleasePool::getInstance().drain();
}

}  // namespace
