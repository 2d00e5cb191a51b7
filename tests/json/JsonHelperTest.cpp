/*
 * Fixes how JSON text becomes a tree of reference-counted boxes and how such a tree becomes text
 * again. The reading tests pin the box chosen for a number, what is left out, what makes a whole
 * text fail, and who holds the objects; the writing tests pin decimals, escapes and the reports
 * for values that cannot be written. Several tests send text through both directions and expect
 * the same text back. The parsed objects rest in one shared autorelease pool and reports go to one
 * shared message log, so both are emptied around the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Data.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/MessageBox.h"
#include "engine/base/String.h"
#include "extensions/JsonHelper/Boolean.h"
#include "extensions/JsonHelper/JsonHelper.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/support/ExpectedMessages.h"

using namespace qe;

namespace {

// The tests release almost nothing by hand: what the readers and the create functions return is
// autoreleased and goes when the pool is drained after the test. A test that needs an object for
// longer than the pool must retain it.
class JsonHelper : public ::testing::Test {
protected:
    // The log is shared by the whole process, so it is emptied first; otherwise a box from an
    // earlier test would be counted here.
    void SetUp() override { MessageBox::clearLog(); }
    void TearDown() override { AutoreleasePool::getInstance().drain(); }

    // Counts the assertion boxes raised in one function. The space after the name closes the
    // match, so a longer function name that begins the same way is not counted.
    static int assertBoxesNaming(const std::string& function) {
        int count = 0;
        for (const auto& entry : MessageBox::log())
            if (entry.title == "Assert error" && entry.text.find("function:" + function + " ") != std::string::npos)
                ++count;
        return count;
    }
};

// A kind of object that the writer has no rule for, used to see what happens to it inside
// containers.
class Unknown : public Ref {
public:
    static Unknown* create() {
        auto* u = new Unknown;
        // Hands the first reference to the pool, so a container that takes the object becomes its
        // holder.
        u->autorelease();
        return u;
    }
};

// The order is int, long long, unsigned long long, and the first that can hold the value wins:
// 2147483648 is one more than an int can hold and goes to long long, while 9223372036854775808 is
// one more than long long can hold and becomes unsigned. A decimal point or an exponent makes a
// double even when the value is whole, as in 1.0 and 1e2.
TEST_F(JsonHelper, NumbersTakeTheNarrowestBoxInTheStatedOrder) {
    struct Case {
        const char* text;
        const std::type_info& type;
    } cases[] = {
        {"[1]", typeid(Number<int>)},
        {"[-2147483648]", typeid(Number<int>)},
        {"[2147483648]", typeid(Number<long long>)},
        {"[3000000000]", typeid(Number<long long>)},
        {"[-9223372036854775808]", typeid(Number<long long>)},
        {"[9223372036854775808]", typeid(Number<unsigned long long>)},
        {"[18446744073709551615]", typeid(Number<unsigned long long>)},
        {"[1.0]", typeid(Number<double>)},
        {"[1e2]", typeid(Number<double>)},
        {"[true]", typeid(Boolean)},
        {"[\"1\"]", typeid(String)},
        {"[{}]", typeid(Dictionary)},
        {"[[]]", typeid(Array)},
    };
    for (const auto& c : cases) {
        Array* array = JsonToArray(c.text);
        ASSERT_NE(array, nullptr) << c.text;
        ASSERT_EQ(array->count(), 1u) << c.text;
        Ref* element = array->objectAtIndex(0);
        // Applying typeid to the dereferenced pointer gives the object's real class, so a box of a
        // related type would not pass.
        EXPECT_EQ(typeid(*element), c.type) << c.text;
    }
    Array* small = JsonToArray("[1,2,5]");
    ASSERT_EQ(small->count(), 3u);
    EXPECT_EQ(as<Number<int>>(small->objectAtIndex(2))->getValue(), 5);
    EXPECT_EQ(as<Number<long long>>(JsonToArray("[3000000000]")->objectAtIndex(0))->getValue(), 3000000000LL);
}

TEST_F(JsonHelper, NullMembersAndElementsAreLeftOut) {
    Dictionary* dictionary = JsonToDictionary("{\"gone\":null,\"on\":true}");
    ASSERT_NE(dictionary, nullptr);
    ASSERT_EQ(dictionary->count(), 1u);
    auto* on = as<Boolean>(dictionary->objectForKey("on"));
    ASSERT_NE(on, nullptr);
    EXPECT_TRUE(on->getBoolean());
    // Leaving out nulls closes the gaps, so the 1 moves from index 1 to index 0 and positions in
    // the text need not match positions in the array.
    EXPECT_EQ(JsonToArray("[null,1,null]")->count(), 1u);
    // Numbers the library can only read as NaN or infinity are left out the same way.
    EXPECT_EQ(ArrayToJson(JsonToArray("[1.8e308,-1.8e308,2.5,[2e308]]")), "[2.50,[]]");
}

TEST_F(JsonHelper, AnythingButAnObjectOrArrayGivesNull) {
    // A hundred thousand open brackets must be turned down by the depth limit before the nesting
    // can use up the stack.
    std::string deep(100000, '[');
    const char* texts[] = {"",         "   ",  "{",    "[1,]",    "{\"a\":1}x", "{} {}", "nul",     "123",
                           "\"text\"", "true", "null", "{'a':1}", "[1e400]",    "[NaN]", "{\"a\"}", deep.c_str()};
    for (const char* text : texts) {
        SCOPED_TRACE(testing::PrintToString(std::string(text).substr(0, 40)));  // quoted, and the deep one cut
        // All three readers get the same text, because each is an entry point of its own and has
        // to report failure as null.
        EXPECT_EQ(JsonToObject(text), nullptr);
        EXPECT_EQ(JsonToDictionary(text), nullptr);
        EXPECT_EQ(JsonToArray(text), nullptr);
    }
    // The cast picks the overload that takes a C string, which has to accept a null pointer.
    EXPECT_EQ(JsonToObject(static_cast<const char*>(nullptr)), nullptr);
    // Valid JSON of the wrong kind also gives null: the typed readers do not wrap or convert a
    // root of the other kind.
    EXPECT_EQ(JsonToDictionary("[1]"), nullptr);
    EXPECT_EQ(JsonToArray("{\"a\":1}"), nullptr);
    EXPECT_NE(as<Dictionary>(JsonToObject("{\"a\":1}")), nullptr);
    EXPECT_NE(as<Array>(JsonToObject(" [1] ")), nullptr);
}

TEST_F(JsonHelper, DocumentsUpToTheDepthLimitAreRead) {
    // As many brackets as the limit allows still read; one more pair around them fails, so the
    // limit itself is inclusive.
    std::string text = std::string(kJsonMaxDepth, '[') + std::string(kJsonMaxDepth, ']');
    EXPECT_NE(JsonToArray(text), nullptr);
    std::string tooDeep = "[" + text + "]";
    EXPECT_EQ(JsonToArray(tooDeep), nullptr);
}

// Reals at the top keep their parsed value, while nested ones behave as if they had been written
// to text and read again. With precision 4 the first nested level turns 1.23456 into 1.2346; the
// level below that is rounded again with two decimals and ends at 1.23 whatever the call asked
// for.
TEST_F(JsonHelper, NestedRealsAreRoundedAsIfWrittenWithTheCallsPrecision) {
    const char* text = "{\"top\":1.23456,\"one\":{\"a\":1.23456,\"two\":{\"b\":1.23456}}}";
    struct Case {
        int precision;
        double top, a, b;
    } cases[] = {
        {2, 1.23456, 1.23, 1.23},
        // Written once with the call's precision, then every deeper level again with 2.
        {4, 1.23456, 1.2346, 1.23},
        {6, 1.23456, 1.23456, 1.23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("precision " + std::to_string(c.precision));
        Dictionary* root = JsonToDictionary(text, c.precision);
        ASSERT_NE(root, nullptr);
        auto* one = as<Dictionary>(root->objectForKey("one"));
        auto* two = as<Dictionary>(one->objectForKey("two"));
        // Exact comparison is right here: a value rounded through text is the double nearest to
        // that short decimal, just like the literal in the table.
        EXPECT_EQ(as<Number<double>>(root->objectForKey("top"))->getValue(), c.top);
        EXPECT_EQ(as<Number<double>>(one->objectForKey("a"))->getValue(), c.a);
        EXPECT_EQ(as<Number<double>>(two->objectForKey("b"))->getValue(), c.b);
    }
    // With no decimals a nested real is written as a whole number and so read back as one.
    Dictionary* whole = JsonToDictionary("{\"n\":{\"v\":3.7}}", 0);
    auto* v = as<Number<int>>(as<Dictionary>(whole->objectForKey("n"))->objectForKey("v"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getValue(), 4);
}

// The precision is the number of digits after the point, zeros included, and 0 drops the point as
// well. The sign of negative zero is kept, and NaN and infinity, for which JSON has no number, are
// written as null.
TEST_F(JsonHelper, RealsAreWrittenWithFixedDecimals) {
    struct Case {
        double value;
        int precision;
        const char* expected;
    } cases[] = {
        {37.5, 2, "{\"v\":37.50}"},    {0.125, 1, "{\"v\":0.1}"},        {-0.0, 2, "{\"v\":-0.00}"},
        {2.0, 0, "{\"v\":2}"},         {1.0 / 3.0, 4, "{\"v\":0.3333}"}, {NAN, 2, "{\"v\":null}"},
        {INFINITY, 2, "{\"v\":null}"},
    };
    for (const auto& c : cases) {
        Dictionary* dictionary = Dictionary::create();
        dictionary->setObject(Number<double>::numberWithValue(c.value), "v");
        EXPECT_EQ(DictionaryToJson(dictionary, c.precision), c.expected) << c.value;
    }
    // A real wider than any fixed buffer keeps all its digits.
    Array* array = Array::create();
    // 1e300 has 301 digits before the point, and two decimals follow. Reading the text back shows
    // that the digits are right and not merely numerous.
    array->addObject(Number<double>::numberWithValue(1e300));
    std::string text = ArrayToJson(array, 2);
    EXPECT_GT(text.size(), 300u);
    EXPECT_DOUBLE_EQ(as<Number<double>>(JsonToArray(text)->objectAtIndex(0))->getValue(), 1e300);
}

TEST_F(JsonHelper, EveryKindOfValueIsWrittenByItsRule) {
    Dictionary* inner = Dictionary::create();
    inner->setObject(String::create("x"), "k");
    Array* list = Array::create();
    list->addObject(Number<int>::numberWithValue(1));
    // Inside an array an unknown object disappears as well, so this list is written as [1] with no
    // stray comma.
    list->addObject(Unknown::create());

    Dictionary* dictionary = Dictionary::create();
    dictionary->setObject(String::create("a\"b\\c\n"), "string");
    dictionary->setObject(Number<int>::numberWithValue(-7), "int");
    dictionary->setObject(Integer::create(8), "integer");
    dictionary->setObject(Number<double>::numberWithValue(1.5), "double");
    dictionary->setObject(Number<float>::numberWithValue(0.25f), "float");
    dictionary->setObject(Number<short>::numberWithValue(static_cast<short>(-3)), "short");
    // Minus five thousand million needs a long of 64 bits; the expected text depends on that.
    dictionary->setObject(Number<long>::numberWithValue(-5000000000L), "long");
    dictionary->setObject(Number<long long>::numberWithValue(6000000000LL), "longlong");
    dictionary->setObject(Number<unsigned int>::numberWithValue(4000000000u), "uint");
    dictionary->setObject(Number<unsigned long long>::numberWithValue(18446744073709551615ULL), "ulonglong");
    // A number box of type bool is written as true and not as 1, the same way as a Boolean.
    dictionary->setObject(Number<bool>::numberWithValue(true), "boolnumber");
    dictionary->setObject(Boolean::createWithBool(false), "boolean");
    dictionary->setObject(inner, "object");
    dictionary->setObject(list, "array");
    dictionary->setObject(Unknown::create(), "unknown");
    // The members come out in the order they were set, which is why the whole text can be compared
    // at once. The quote, the backslash and the line break in the first value come out escaped.
    EXPECT_EQ(DictionaryToJson(dictionary, 2),
              "{\"string\":\"a\\\"b\\\\c\\n\",\"int\":-7,\"integer\":8,\"double\":1.50,\"float\":0.25,\"short\":-3,"
              "\"long\":-5000000000,\"longlong\":6000000000,\"uint\":4000000000,"
              "\"ulonglong\":18446744073709551615,\"boolnumber\":true,\"boolean\":false,\"object\":{\"k\":\"x\"},"
              "\"array\":[1]}");
    // Unknown objects are left out silently, unlike the data objects and integer keys tested
    // further down, which raise a box.
    EXPECT_TRUE(MessageBox::log().empty());
}

// The writer gives the same text for a null pointer and for an empty container, so a reader cannot
// tell the two apart afterwards.
TEST_F(JsonHelper, EmptyOrNullContainersAreWrittenAsEmptyJson) {
    EXPECT_EQ(DictionaryToJson(nullptr), "{}");
    EXPECT_EQ(DictionaryToJson(Dictionary::create()), "{}");
    EXPECT_EQ(ArrayToJson(nullptr), "[]");
    EXPECT_EQ(ArrayToJson(Array::create()), "[]");
}

TEST_F(JsonHelper, DataObjectsAndNonTextKeysAreReportedAndLeftOut) {
    // Three boxes are expected over the whole test: one for the data object in the first
    // dictionary and two for the integer keys at the end.
    qtest::ExpectMessageBox dictionaryValues("Assert error", "function:getDictionaryValue ", 3);
    qtest::ExpectMessageBox arrayValues("Assert error", "function:getArrayValue ", 1);
    Dictionary* withData = Dictionary::create();
    withData->setObject(Data::create("ab", 2), "blob");
    // A member that can be written stands beside the one that cannot, to show that the report does
    // not stop the rest from being written.
    withData->setObject(Number<int>::numberWithValue(1), "kept");
    EXPECT_EQ(DictionaryToJson(withData), "{\"kept\":1}");
    EXPECT_EQ(assertBoxesNaming("getDictionaryValue"), 1);

    Array* array = Array::create();
    array->addObject(Data::create("ab", 2));
    array->addObject(String::create("kept"));
    EXPECT_EQ(ArrayToJson(array), "[\"kept\"]");
    EXPECT_EQ(assertBoxesNaming("getArrayValue"), 1);

    // Starts the count again, so the two boxes below come from the integer keys alone and the
    // earlier data object is not added.
    MessageBox::clearLog();
    Dictionary* intKeys = Dictionary::create();
    // The number passed as key makes this a dictionary with integer keys. JSON member names are
    // text, so both entries are reported and the result is empty.
    intKeys->setObject(String::create("a"), 1L);
    intKeys->setObject(String::create("b"), 2L);
    EXPECT_EQ(DictionaryToJson(intKeys), "{}");
    EXPECT_EQ(assertBoxesNaming("getDictionaryValue"), 2);
}

TEST_F(JsonHelper, ASelfContainingArrayStopsAtTheDepthLimit) {
    Array* array = Array::create();
    // The array now holds a reference to itself, so neither draining the pool nor following its
    // elements would ever come to an end of it.
    array->addObject(array);
    qtest::ExpectMessageBox tooDeep("Assert error", "function:getArrayValue ", 1);
    // The writer opens one bracket per level until the limit stops it, reports that once, and then
    // closes them all again. The text is taken before the cycle is broken.
    std::string text = ArrayToJson(array);
    array->removeAllObjects();  // break the cycle so nothing leaks
    EXPECT_EQ(text.substr(0, 4), "[[[[");
    EXPECT_EQ(assertBoxesNaming("getArrayValue"), 1);
    // The result is complete JSON and no deeper than the reader accepts, so the two directions
    // agree about the limit.
    EXPECT_NE(JsonToArray(text), nullptr);
}

// The texts are already in the form the writer gives: no spaces, two decimals, and escapes where
// it would use them. Something like 2.5 would come back as 2.50 and fail without any value being
// lost. The zero character inside a text must survive too, so lengths cannot be judged by the
// first zero byte.
TEST_F(JsonHelper, WrittenTextReadsBackToTheSameText) {
    const char* texts[] = {
        "{\"coin\":15000,\"name\":\"Qu\xc3\xa9 \\\"x\\\"\",\"nul\":\"a\\u0000b\",\"big\":9223372036854775807,"
        "\"huge\":18446744073709551615,\"neg\":-9223372036854775808,\"list\":[1,2.50,{\"d\":[true,false]}]}",
        "[[],{},\"\",0,-1,0.00]",
    };
    for (const char* text : texts) {
        Ref* object = JsonToObject(text);
        ASSERT_NE(object, nullptr) << text;
        std::string written =
            as<Dictionary>(object) ? DictionaryToJson(as<Dictionary>(object)) : ArrayToJson(as<Array>(object));
        EXPECT_EQ(written, text);
    }
}

// In the first case a is first seen with 1 and later with 3, so it is written as 3 but stays ahead
// of b. The new value may be of another type: the second case replaces an object with an array,
// and the last one puts a text in the place of a number.
TEST_F(JsonHelper, ARepeatedNameKeepsItsFirstPlaceAndTakesTheLastValue) {
    struct Case {
        const char* text;
        const char* written;
    } cases[] = {
        {"{\"a\":1,\"b\":2,\"a\":3}", "{\"a\":3,\"b\":2}"},
        {"{\"a\":{\"x\":1},\"b\":0,\"a\":[2,{\"y\":\"z\"}]}", "{\"a\":[2,{\"y\":\"z\"}],\"b\":0}"},
        {"{\"a\":1,\"a\":null}", "{\"a\":1}"},  // a null is left out, so it replaces nothing
        {"{\"k0\":0,\"k1\":1,\"k2\":2,\"k3\":3,\"k4\":4,\"k5\":5,\"k6\":6,\"k7\":7,\"k8\":8,\"k1\":\"one\"}",
         "{\"k0\":0,\"k1\":\"one\",\"k2\":2,\"k3\":3,\"k4\":4,\"k5\":5,\"k6\":6,\"k7\":7,\"k8\":8}"},
    };
    for (const Case& c : cases) {
        Dictionary* dictionary = JsonToDictionary(c.text);
        ASSERT_NE(dictionary, nullptr) << c.text;
        EXPECT_EQ(DictionaryToJson(dictionary), c.written) << c.text;
    }
}

TEST_F(JsonHelper, ObjectsTakenFromATreeOutliveIt) {
    // The name is made long on purpose, so its characters are likely to be stored outside the
    // string object and would be lost if they were freed with the tree.
    Dictionary* root = JsonToDictionary(
        "{\"name\":\"a text longer than a short string\",\"items\":[{\"id\":\"top_1\"},"
        "{\"id\":\"top_2\"}],\"level\":{\"n\":12}}");
    ASSERT_NE(root, nullptr);
    auto* name = as<String>(root->objectForKey("name"));
    auto* items = as<Array>(root->objectForKey("items"));
    auto* level = as<Dictionary>(root->objectForKey("level"));
    ASSERT_TRUE(name && items && level);
    // Only the root waits in the pool; everything below is held by its container alone, so the
    // tree goes with its root.
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(root));
    EXPECT_FALSE(AutoreleasePool::getInstance().contains(items));
    // One reference, that of the dictionary around it. An extra reference from the pool would keep
    // the array alive after the root had gone.
    EXPECT_EQ(items->getReferenceCount(), 1u);
    EXPECT_EQ(items->objectAtIndex(0)->getReferenceCount(), 1u);

    // Each of the three now has a second holder, the test, which is what carries it through the
    // drain below.
    name->retain();
    items->retain();
    level->retain();
    root->removeObjectForKey("level");  // out of the tree before the tree goes
    // Frees the root, which lets go of name and items. The level dictionary was already out of the
    // tree, so it depends on the test's reference alone.
    AutoreleasePool::getInstance().drain();

    EXPECT_EQ(name->getString(), "a text longer than a short string");
    ASSERT_EQ(items->count(), 2u);
    EXPECT_EQ(as<String>(as<Dictionary>(items->objectAtIndex(1))->objectForKey("id"))->getString(), "top_2");
    EXPECT_EQ(as<Number<int>>(level->objectForKey("n"))->getValue(), 12);
    // The container's reference is gone and the test's own is the last, so the releases below free
    // all three objects.
    EXPECT_EQ(items->getReferenceCount(), 1u);
    name->release();
    items->release();
    level->release();
}

// Under the sanitizer build these also show that a document failing half-way frees what was built.
TEST_F(JsonHelper, ADocumentFailingAfterMuchWasBuiltGivesNull) {
    // Two thousand finished entries come first, so a good part of the tree can exist by the time
    // the text goes wrong. The prefix ends with a comma, and each ending continues the list from
    // there.
    std::string big = "{\"list\":[";
    for (int i = 0; i < 2000; ++i)
        big += "{\"color\":" + std::to_string(i) + ",\"item_id\":\"top_" + std::to_string(i) + "\"},";
    const std::string nested = std::string(kJsonMaxDepth, '[');
    // The last ending is the latest failure possible: the list and the root are both closed
    // correctly, and only then does junk follow, so a finished tree has to be thrown away.
    const std::string texts[] = {
        big + "{\"color\":1,\"item_id\":",  // cut short
        big + "{\"color\":1}]",             // an object left open
        big + nested,                       // past the depth limit
        big + "{\"a\":[{\"b\":[1,2,{\"c\":\"d\"}]}]}]} junk",
    };
    for (const std::string& text : texts) EXPECT_EQ(JsonToObject(text), nullptr) << text.substr(text.size() - 40);
}

TEST_F(JsonHelper, NestedObjectsAndArraysUpToTheLimitKeepTheirValues) {
    // Alternating objects and arrays, each level holding a text, a number and the next level.
    std::string text;
    // Odd depths open an object and even depths an array, so the text begins
    // {"t":"1","n":1,"next":["2",2,{"t":"3" and so on. The depth doubles as the value, which shows
    // later whether a level was lost or swapped.
    for (int depth = 1; depth <= kJsonMaxDepth; ++depth)
        text += depth % 2 ? "{\"t\":\"" + std::to_string(depth) + "\",\"n\":" + std::to_string(depth) + ",\"next\":"
                          : "[\"" + std::to_string(depth) + "\"," + std::to_string(depth) + ",";
    text += "null";
    // The closing marks run from the innermost level outwards, using the same odd and even rule,
    // so each fits the mark that opened it.
    for (int depth = kJsonMaxDepth; depth >= 1; --depth) text += depth % 2 ? "}" : "]";

    Ref* level = JsonToObject(text);
    for (int depth = 1; depth <= kJsonMaxDepth; ++depth) {
        ASSERT_NE(level, nullptr) << depth;
        // Both branches fill the same three pointers, so the checks after them do not care which
        // kind of container the level is.
        Ref *name, *number, *next;
        if (auto* dictionary = as<Dictionary>(level)) {
            ASSERT_EQ(depth % 2, 1);
            name = dictionary->objectForKey("t");
            number = dictionary->objectForKey("n");
            next = dictionary->objectForKey("next");
        } else {
            auto* array = as<Array>(level);
            ASSERT_TRUE(array && depth % 2 == 0) << depth;
            name = array->objectAtIndex(0);
            number = array->objectAtIndex(1);
            next = array->objectAtIndex(2);
        }
        ASSERT_TRUE(as<String>(name) && as<Number<int>>(number)) << depth;
        EXPECT_EQ(as<String>(name)->getString(), std::to_string(depth));
        EXPECT_EQ(as<Number<int>>(number)->getValue(), depth);
        // On the last level there is no next member to find, so the walk has to end with null
        // after exactly the permitted number of levels.
        level = next;
    }
    EXPECT_EQ(level, nullptr);  // the innermost null was left out
}

TEST_F(JsonHelper, ALargeDocumentReadsWhole) {
    // About 1 MB: long arrays, dictionaries past the index threshold, long texts.
    std::string text = "{";
    // Forty plain members come before the list, which makes the 41 counted below.
    for (int i = 0; i < 40; ++i) text += "\"key_" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"items\":[";
    for (int i = 0; i < 20000; ++i) {
        if (i) text += ",";
        // Each field follows from the index, so any item can be checked without keeping a copy:
        // item 12345 has colour 86415, a note of 25 characters because 12345 % 40 = 25, and is
        // worn because 12345 divides by 3.
        text += "{\"item_id\":\"top_" + std::to_string(i) + "\",\"color\":" + std::to_string(i * 7) + ",\"note\":\"" +
                std::string(static_cast<size_t>(i % 40), 'x') + "\",\"worn\":" + (i % 3 ? "false" : "true") + "}";
    }
    text += "]}";
    ASSERT_GT(text.size(), 1000000u);

    Dictionary* root = JsonToDictionary(text);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->count(), 41u);
    EXPECT_EQ(as<Number<int>>(root->objectForKey("key_33"))->getValue(), 33);
    auto* items = as<Array>(root->objectForKey("items"));
    ASSERT_EQ(items->count(), 20000u);
    // Samples the first and the last item, one with the longest note (39 characters) and one from
    // the middle.
    for (size_t i : {size_t(0), size_t(39), size_t(12345), size_t(19999)}) {
        auto* item = as<Dictionary>(items->objectAtIndex(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(as<String>(item->objectForKey("item_id"))->getString(), "top_" + std::to_string(i));
        EXPECT_EQ(as<Number<int>>(item->objectForKey("color"))->getValue(), static_cast<int>(i * 7));
        EXPECT_EQ(as<String>(item->objectForKey("note"))->length(), i % 40);
        EXPECT_EQ(as<Boolean>(item->objectForKey("worn"))->getBoolean(), i % 3 == 0);
    }
    // Compares the whole megabyte, so the items not sampled above are covered as well, with their
    // order.
    EXPECT_EQ(DictionaryToJson(root), text);
}

// The text must match in full: a trailing space is not trimmed, and neither "1" nor "yes" counts
// as true.
TEST(BooleanBox, OnlyTrueInAnyCaseIsTrue) {
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {{"true", true}, {"TRUE", true}, {"True", true},   {"tRuE", true},   {"yes", false},
                 {"", false},    {"1", false},   {"true ", false}, {"false", false}, {"truth", false}};
    for (const auto& c : cases) EXPECT_EQ(Boolean::createWithString(c.text)->getBoolean(), c.expected) << c.text;
    // The explicit length of 6 keeps the zero character and the x in the string. A comparison that
    // stopped at the zero would take this for "true".
    EXPECT_FALSE(Boolean::createWithString(std::string("true\0x", 6))->getBoolean());
    EXPECT_TRUE(Boolean::createWithBool(true)->getBoolean());
    // These tests do not use the fixture, so they have to empty the pool themselves.
    AutoreleasePool::getInstance().drain();
}

// A stream shows six significant digits by default, so 3.14159265 loses its last digits and
// 1234567, which has seven, switches to the exponent form. These texts are therefore not exact
// copies of the values, unlike integers.
TEST(NumberBox, StringValueUsesTheStreamDefaults) {
    EXPECT_EQ(Number<int>::numberWithValue(-42)->stringValue()->getString(), "-42");
    EXPECT_EQ(Number<double>::numberWithValue(3.14159265)->stringValue()->getString(), "3.14159");
    EXPECT_EQ(Number<float>::numberWithValue(0.1f)->stringValue()->getString(), "0.1");
    EXPECT_EQ(Number<double>::numberWithValue(1234567.0)->stringValue()->getString(), "1.23457e+06");
    AutoreleasePool::getInstance().drain();
}

// The platform's JSON parser reads outside its tables for numbers whose digits reach far below
// 1e-300; such texts are refused whole, everything else still parses.
TEST_F(JsonHelper, TextsWithNumbersBelowTheParsersReachAreRefused) {
    struct Case {
        const char* json;
        bool refused;
    } cases[] = {
        {"[2e-360]", true},
        {"[0.5e-299]", false},
        {"[1e-300]", false},
        {"[0.0001e-297]", true},
        {"[0.0]", false},
        {"[0e-999]", true},
        {"[0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000]", false},
        {"[0e-30]", false},
        {"[-0E058]", false},
        {"[184467440737095516156]", false},
        {"[1e-30]", false},
        {"{\"t\":\"0.0000002e-999\"}", false},  // inside a string it is only text
        {"{\"t\":\"a\\\"b\",\"n\":1e-301}", true},
        {"[12345678901234567890e+310]", true},  // too big: a parse error of its own
        {"[-3.5E-400]", true},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonToObject(c.json) == nullptr, c.refused) << c.json;
    // Four hundred zeros after the point are refused without any exponent, again although the
    // number is zero.
    EXPECT_EQ(JsonToObject(("[0." + std::string(400, '0') + "]").c_str()), nullptr);
    // Without an exponent only more than 300 fraction digits are refused, wherever they stand
    // in the text (a long run is found by sampling the text).
    for (size_t offset = 0; offset < 200; ++offset) {
        // The spaces shift the number through 200 starting places, so a run of digits must be
        // found wherever the samples happen to fall in it.
        const std::string before = "[" + std::string(offset, ' ') + "0.";
        // 299 zeros and the final 1 make exactly 300 fraction digits, the longest that is read;
        // one more zero gives 301 and the text is refused.
        EXPECT_NE(JsonToObject(before + std::string(299, '0') + "1]"), nullptr) << offset;
        EXPECT_EQ(JsonToObject(before + std::string(300, '0') + "1]"), nullptr) << offset;
    }
}

}  // namespace
