/*
 * Drives a text field through the shared IME dispatcher, the way a keyboard would, and checks the
 * text, the attach state, the delegate calls and the keyboard reports. The fixture builds one
 * field with a logging delegate and a listener that records each open or close. Typed text goes
 * from the dispatcher to the attached field, which asks its delegate before it changes the string.
 * The dispatcher is a singleton that outlives each test, so teardown clears the listener and
 * checks that nothing stays attached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/ui/IMEDispatcher.h"
#include "engine/ui/TextFieldTTF.h"
#include "tests/ui/UiTestSupport.h"

using namespace qe;

namespace {

// A name field's rules: at most 10 characters, each insertion judged by its first character,
// the return key accepted; every callback logged.
class NameRules : public TextFieldDelegate {
public:
    std::vector<std::string> log;
    bool refuseAttach = false;
    bool refuseDetach = false;

    // Returning true refuses the attach. The text is cleared only on acceptance, so a refused
    // attach leaves it as it was.
    bool onTextFieldAttachWithIME(TextFieldTTF* field) override {
        log.push_back("attach");
        if (!refuseAttach) field->setString("");
        return refuseAttach;
    }
    bool onTextFieldDetachWithIME(TextFieldTTF*) override {
        log.push_back("detach");
        return refuseDetach;
    }
    // Returning true refuses the insertion. The return key is tested before the count, so a full
    // field still accepts it. The count is the one before the insertion: with 9 characters held
    // the next is let in, with 10 it is not.
    bool onTextFieldInsertText(TextFieldTTF* field, const char* text, int length) override {
        log.push_back("insert " + std::string(text, static_cast<size_t>(length)));
        if (text[0] == '\n') return false;
        if (field->getCharCount() > 9) return true;
        const char c = text[0];
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        return !allowed;
    }
    bool onTextFieldDeleteBackward(TextFieldTTF*, const char* deleted, int length) override {
        log.push_back("delete " + std::string(deleted, static_cast<size_t>(length)));
        return false;
    }
    void onKeyboardDidHide(TextFieldTTF*) override { log.push_back("hidden"); }
};

class TextFieldTest : public ::testing::Test {
protected:
    // The extra retain keeps the field alive until TearDown releases it, whatever the autorelease
    // pool does in between.
    void SetUp() override {
        uitest::useBuiltResources();
        field = TextFieldTTF::textFieldWithPlaceHolder("Your name", "fonts/TrebuchetMS-Bold.ttf", 12);
        field->retain();
        field->setDelegate(&rules);
        IMEDispatcher::getInstance().setKeyboardListener([this](bool open) { keyboard.push_back(open); });
    }
    // The listener captures this fixture, so it must go before the fixture does. Release and drain
    // then drop the last references, and the final check shows that a field still attached at the
    // end of a test has left the dispatcher.
    void TearDown() override {
        IMEDispatcher::getInstance().setKeyboardListener({});
        field->release();
        AutoreleasePool::getInstance().drain();
        EXPECT_EQ(IMEDispatcher::getInstance().getAttachedDelegate(), nullptr);
    }
    TextFieldTTF* field = nullptr;
    NameRules rules;
    // One entry per report, in order: true for opened, false for closed.
    std::vector<bool> keyboard;
};

TEST_F(TextFieldTest, TypingGoesThroughTheDelegateWhichMayRefuse) {
    field->setString("Old");
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_EQ(field->getString(), "");  // the rules clear the field on attach
    IMEDispatcher& ime = IMEDispatcher::getInstance();
    for (const char* text : {"A", "b", " ", "-", "_", "7", "x y"}) ime.insertText(text);
    EXPECT_EQ(field->getString(), "Ab_7x y");  // a space alone is refused; "x y" passes on its 'x'
    // Seven characters are held here. "1", "2" and "3" find 7, 8 and 9 and pass; "4" finds 10 and
    // is refused.
    for (const char* text : {"1", "2", "3", "4"}) ime.insertText(text);
    EXPECT_EQ(field->getString(), "Ab_7x y123");
    EXPECT_EQ(field->getCharCount(), 10u);  // an eleventh character is refused
    ime.deleteBackward();
    EXPECT_EQ(field->getString(), "Ab_7x y12");
    EXPECT_EQ(rules.log.back(), "delete 3");
    EXPECT_TRUE(field->isAttachedWithIME());
}

TEST_F(TextFieldTest, ReturnKeyClosesTheKeyboardAndTellsTheDelegate) {
    field->attachWithIME();
    IMEDispatcher::getInstance().insertText("Zoe\n");
    EXPECT_EQ(field->getString(), "Zoe");
    EXPECT_FALSE(field->isAttachedWithIME());
    // One insertion with a trailing newline reaches the delegate as two calls, the text first and
    // then the return key. The newline itself is not stored.
    EXPECT_EQ(rules.log, (std::vector<std::string>{"attach", "insert Zoe", "insert \n", "detach", "hidden"}));
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
    // Typing with no field attached goes nowhere.
    IMEDispatcher::getInstance().insertText("more");
    EXPECT_EQ(field->getString(), "Zoe");
}

TEST_F(TextFieldTest, TheUserClosingTheKeyboardDetachesTheField) {
    field->attachWithIME();
    IMEDispatcher::getInstance().insertText("Mia");
    // Here the report comes from the keyboard side, not from a call on the field, and the typed
    // text must survive it.
    IMEDispatcher::getInstance().keyboardHidden();
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(rules.log.back(), "hidden");
    EXPECT_EQ(field->getString(), "Mia");
    // The game closing it says the same.
    field->attachWithIME();
    rules.log.clear();
    EXPECT_TRUE(field->detachWithIME());
    EXPECT_EQ(rules.log, (std::vector<std::string>{"detach", "hidden"}));
}

TEST_F(TextFieldTest, RefusedAttachOrDetachKeepsTheKeyboardAsItWas) {
    rules.refuseAttach = true;
    EXPECT_FALSE(field->attachWithIME());
    // A refused attach must not even open the keyboard briefly, so the listener has heard nothing.
    EXPECT_TRUE(keyboard.empty());
    rules.refuseAttach = false;
    field->attachWithIME();
    rules.refuseDetach = true;
    EXPECT_FALSE(field->detachWithIME());
    EXPECT_TRUE(field->isAttachedWithIME());
    rules.refuseDetach = false;
    field->detachWithIME();
}

TEST_F(TextFieldTest, PlaceholderShowsWhileTheTextIsEmpty) {
    EXPECT_EQ(field->getDisplayedText(), "Your name");
    // Held by value, because the field's size changes with the next setString.
    const Size placeholderSize = field->getContentSize();
    EXPECT_GT(placeholderSize.width, 0);
    field->setString("Al");
    EXPECT_EQ(field->getDisplayedText(), "Al");
    EXPECT_LT(field->getContentSize().width, placeholderSize.width);
    field->setString("");
    field->setPlaceHolder("");
    EXPECT_EQ(field->getDisplayedText(), "");
    EXPECT_EQ(field->getContentSize().width, 0);
    // Deleting from an empty field does nothing and asks nobody.
    field->attachWithIME();
    // Drops the "attach" entry, so that an empty log proves the delete made no call.
    rules.log.clear();
    IMEDispatcher::getInstance().deleteBackward();
    EXPECT_TRUE(rules.log.empty());
    field->detachWithIME();
}

TEST_F(TextFieldTest, DeleteRemovesWholeCharactersAndAFieldDestroyedWhileAttachedIsForgotten) {
    field->setDelegate(nullptr);
    field->attachWithIME();
    // With no delegate, insertions and deletions go ahead unasked. In UTF-8 日 takes three bytes
    // and ë two, so each delete must remove a whole sequence, not one byte.
    IMEDispatcher::getInstance().insertText("Zoë日");
    IMEDispatcher::getInstance().deleteBackward();
    EXPECT_EQ(field->getString(), "Zoë");
    IMEDispatcher::getInstance().deleteBackward();
    EXPECT_EQ(field->getString(), "Zo");

    TextFieldTTF* other = TextFieldTTF::textFieldWithPlaceHolder("", "fonts/Verdana.ttf", 12);
    other->retain();
    other->attachWithIME();  // takes the keyboard over
    EXPECT_FALSE(field->isAttachedWithIME());
    // Gives up the test's own reference; the drain drops the pool's, which destroys the field
    // while it is still attached.
    other->release();
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(IMEDispatcher::getInstance().getAttachedDelegate(), nullptr);
    IMEDispatcher::getInstance().insertText("x");  // nobody to type into
}

}  // namespace
