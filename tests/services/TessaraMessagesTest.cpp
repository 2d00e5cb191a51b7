/*
 * Checks how the service messages are built from JSON text by createWithJson and read back through
 * their getters. A text that cannot be parsed as a whole gives a null message, while a missing or
 * mistyped member just leaves its own field empty. Nested objects mostly travel as JSON text
 * inside a string member, so one message may take several parses. The created objects belong to
 * the autorelease pool, which the fixture drains after each test; the last test drains it early to
 * check the reference counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Services/TessaraAppStateMessage.h"
#include "Classes/Services/TessaraDeviceID.h"
#include "Classes/Services/TessaraDownloadMessage.h"
#include "Classes/Services/TessaraJsonReader.h"
#include "Classes/Services/TessaraNewAppVersion.h"
#include "Classes/Services/TessaraProductPackage.h"
#include "Classes/Services/TessaraProductPackageBundle.h"
#include "Classes/Services/TessaraProductRestoreMessage.h"
#include "Classes/Services/TessaraTextMessage.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace {

// Lets a null field show up as "(null)" in a failed check instead of crashing the test.
std::string text(const qe::String* value) { return value ? value->getString() : "(null)"; }

class TessaraMessages : public ::testing::Test {
protected:
    // Messages stay valid for the whole test body and are released here, so a pointer must not be
    // kept from one test to the next.
    void TearDown() override { qe::AutoreleasePool::getInstance().drain(); }
};

// Follows one full package through its nested parts: cargo, store info, bundles, and the product
// inside a bundle.
TEST_F(TessaraMessages, APackageReadsEveryFieldAndItsBundles) {
    // In the raw string the backslashes belong to the JSON. Each level of nesting adds one round
    // of escaping: the first bundle unpacks to an object with qty 1200 and a product text, which
    // unpacks again to {"productid":"Coins"}.
    const char* json = R"({"packageid":"coins_3","name":"Pile","description":"Many coins","price":"1.99",
        "imageurl":"http://i/3.png","isPromotion":true,"cargo":"{\"promotion_title\":\"+20%\"}",
        "duration":6000000000,"info":"{\"localPrice\":\"1,99 EUR\"}",
        "bundles":["{\"qty\":1200,\"product\":\"{\\\"productid\\\":\\\"Coins\\\"}\"}", 5, "{\"qty\":7}"]})";
    TessaraProductPackage* package = TessaraProductPackage::createWithJson(json);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(text(package->getPackageID()), "coins_3");
    EXPECT_EQ(text(package->getPackageName()), "Pile");
    EXPECT_EQ(text(package->getDescription()), "Many coins");
    EXPECT_EQ(text(package->getPrice()), "1.99");
    EXPECT_EQ(text(package->getImageURL()), "http://i/3.png");
    EXPECT_TRUE(package->getPromotion());
    // 6000000000 is larger than a 32-bit integer can hold, so the duration must stay 64 bits wide
    // from the parser to the getter.
    EXPECT_EQ(package->getDuration(), 6000000000LL);
    auto* cargo = qe::as<qe::Dictionary>(package->getCargo());
    ASSERT_NE(cargo, nullptr);
    EXPECT_EQ(text(qe::as<qe::String>(cargo->objectForKey("promotion_title"))), "+20%");
    ASSERT_NE(package->getProductPackageAppStoreInfo(), nullptr);
    EXPECT_EQ(text(package->getProductPackageAppStoreInfo()->getLocalPriceWithCurrency()), "1,99 EUR");
    // The array has three elements, but the number 5 is not a bundle text and is skipped, which
    // leaves 2.
    ASSERT_EQ(package->getProductPackageBundles()->count(), 2u);
    auto* bundle = qe::as<TessaraProductPackageBundle>(package->getProductPackageBundles()->objectAtIndex(0));
    EXPECT_EQ(bundle->getQuantity(), 1200);
    ASSERT_NE(bundle->getProduct(), nullptr);
    EXPECT_EQ(text(bundle->getProduct()->getProductID()), "Coins");
}

// One bad member must not cost the whole message: each field falls back to null, false, 0 or an
// empty array by itself.
TEST_F(TessaraMessages, MissingOrMistypedMembersReadAsEmpty) {
    TessaraProductPackage* empty = TessaraProductPackage::createWithJson("{}");
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(empty->getProductPackageBundles(), nullptr);  // no "bundles": an empty array, not null
    EXPECT_EQ(empty->getProductPackageBundles()->count(), 0u);
    EXPECT_EQ(empty->getPackageID(), nullptr);
    EXPECT_FALSE(empty->getPromotion());
    EXPECT_EQ(empty->getDuration(), 0);

    // Numbers where texts belong, texts where numbers belong, objects where JSON texts belong.
    TessaraProductPackage* mistyped = TessaraProductPackage::createWithJson(
        R"({"packageid":12,"isPromotion":"yes","duration":"60","cargo":{"a":1},"info":"[1]","bundles":"[]"})");
    // All six members have the wrong type or content, yet the object is still created. Values are
    // not converted: "yes" does not count as true, nor "60" as 60.
    ASSERT_NE(mistyped, nullptr);
    EXPECT_EQ(mistyped->getPackageID(), nullptr);
    EXPECT_FALSE(mistyped->getPromotion());
    EXPECT_EQ(mistyped->getDuration(), 0);
    // The cargo is expected as JSON text, so a real object in its place is ignored.
    EXPECT_EQ(mistyped->getCargo(), nullptr);
    // Here the text does parse, but to an array, and the store info needs an object.
    EXPECT_EQ(mistyped->getProductPackageAppStoreInfo(), nullptr);
    EXPECT_EQ(mistyped->getProductPackageBundles()->count(), 0u);

    // Progress is cut to a whole number, not rounded, so 99.7 gives 99. An entry text of {} still
    // creates an entry, with its fields at their defaults, while the absent exception stays null.
    TessaraDownloadMessage* download = TessaraDownloadMessage::createWithJson(R"({"progress":99.7,"entry":"{}"})");
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(download->getProgress(), 99);
    ASSERT_NE(download->getDownloadEntry(), nullptr);
    EXPECT_FALSE(download->getDownloadEntry()->getIsExpired());
    EXPECT_EQ(download->getException(), nullptr);
    download = TessaraDownloadMessage::createWithJson(R"({"progress":1e30,"exception":"{\"name\":\"disk\"}"})");
    // 1e30 does not fit an int, and converting it directly would be undefined behaviour in C++;
    // the value stops at the largest int instead.
    EXPECT_EQ(download->getProgress(), 2147483647);
    ASSERT_NE(download->getException(), nullptr);
}

// Spot checks of the key names and special cases of the remaining message classes.
TEST_F(TessaraMessages, TheRemainingClassesReadTheirKeys) {
    TessaraAppStateMessage* state = TessaraAppStateMessage::createWithJson(
        R"({"owner":"me","conflict":"{\"deviceName\":\"tab\",\"lastModified\":\"1357000000123\",\"hasData\":true,\"data\":\"{\\\"lv\\\":3}\"}"})");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(text(state->getOwner()), "me");
    TessaraAppStateConflict* conflict = state->getStateConflict();
    ASSERT_NE(conflict, nullptr);
    EXPECT_EQ(text(conflict->getDeviceName()), "tab");
    // The time arrives as text, is converted to a number, and needs more than 32 bits. Text that
    // is not a number gives 0, as the "soon" case below shows.
    EXPECT_EQ(conflict->getLastModified(), 1357000000123L);
    EXPECT_TRUE(conflict->getHasData());
    ASSERT_NE(conflict->getData(), nullptr);
    EXPECT_EQ(TessaraAppStateConflict::createWithJson(R"({"lastModified":"soon"})")->getLastModified(), 0);

    TessaraDeviceID* device = TessaraDeviceID::createWithJson(
        R"({"odin1":"o","openudid":"u","macAddress":"m","serialNo":"s","telephonyDeviceID":"t","dictionary":"[1]"})");
    ASSERT_NE(device, nullptr);
    // Each key carries a different letter, so two swapped keys would change the order of "oumst"
    // and one check covers five fields.
    EXPECT_EQ(text(device->getOdin1()) + text(device->getOpenUDID()) + text(device->getMacAddress()) +
                  text(device->getSerialNo()) + text(device->getTelephonyDeviceID()),
              "oumst");
    EXPECT_EQ(device->getDictionary(), nullptr);  // kept only when it is an object
    EXPECT_EQ(device->getIDFA(), nullptr);

    TessaraNewAppVersion* version =
        TessaraNewAppVersion::createWithJson(R"({"critical":true,"storeUrl":"market://q"})");
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(version->getIsCriticalUpdate());
    EXPECT_EQ(text(version->getStoreUrl()), "market://q");

    // This message is an array at the top level. Its null and true elements are skipped, while
    // "{}" counts as a package without fields, hence 2.
    TessaraProductRestoreMessage* restore =
        TessaraProductRestoreMessage::createWithJson(R"(["{\"packageid\":\"a\"}",null,true,"{}"])");
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->getPackageArray()->count(), 2u);
}

// Extreme input must neither exhaust the stack nor lose data. Too much nesting is refused, but
// sheer length is not.
TEST_F(TessaraMessages, HugeAndDeeplyNestedTextsAreRefusedOrReadWithoutHarm) {
    // 100000 open brackets, closed again below, so the text is well formed and only its depth can
    // be the reason for the null.
    const std::string deep(100000, '[');
    EXPECT_EQ(TessaraGenericMessage::createWithJson((deep + std::string(100000, ']')).c_str()), nullptr);
    // Deep nesting inside a JSON-in-text member: the member reads as null.
    std::string nested = "{\"cargo\":\"" + std::string(5000, '[') + std::string(5000, ']') + "\"}";
    // The outer object is shallow and survives; the 5000 levels sit in a string and are met when
    // that member is parsed by itself.
    TessaraGenericMessage* generic = TessaraGenericMessage::createWithJson(nested.c_str());
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(generic->getCargo(), nullptr);
    const std::string longText(1 << 20, 'x');
    TessaraTextMessage* big = TessaraTextMessage::createWithJson(("{\"text\":\"" + longText + "\"}").c_str());
    ASSERT_NE(big, nullptr);
    // All 1048576 characters must arrive, with no cut at some buffer size.
    EXPECT_EQ(big->getTextMessage()->length(), longText.size());
    EXPECT_EQ(TessaraTextMessage::createWithJson(nullptr), nullptr);
}

// RapidJSON 1.1.0 reads outside its power table for such numbers; the bridge must refuse them.
TEST_F(TessaraMessages, NumbersTooSmallForTheParserAreRefused) {
    // 360 zeros after the point and then a 2 make about 2e-361, far below the smallest positive
    // double. The trailing zeros add digits without changing the value.
    const std::string tiny = "0." + std::string(360, '0') + "200000000000000000000";
    EXPECT_EQ(TessaraGenericMessage::createWithJson(("[" + tiny + "]").c_str()), nullptr);
    EXPECT_EQ(TessaraProductPackage::createWithJson(("{\"qty\":" + tiny + "}").c_str()), nullptr);
    // Here the small fraction and the exponent combine: 1e-320 alone could still be stored, but
    // the two together are too small.
    EXPECT_EQ(TessaraProductRestoreMessage::createWithJson("[0.00000000000000000000000000000000002e-320]"), nullptr);
    // The value is exactly zero, yet it is refused as well, so the long run of decimal places is
    // enough.
    EXPECT_EQ(TessaraProductRestoreMessage::createWithJson(("[0." + std::string(400, '0') + "]").c_str()), nullptr);
    // An ordinary package still reads.
    EXPECT_NE(TessaraProductPackage::createWithJson(R"({"duration":1e-5,"qty":0.000001})"), nullptr);
}

// Covers the ownership rule of the setters by counting references: a message holds one reference
// to each field value, and the test holds one of its own.
TEST_F(TessaraMessages, SettersRetainTheNewValueAndReleaseTheOld) {
    TessaraProduct* product = TessaraProduct::create();
    qe::String* first = qe::String::create("Coins");
    qe::String* second = qe::String::create("Cash");
    // The three retains keep the objects alive through the drain below. After it each count is 1,
    // so the numbers that follow show just what the setter adds or gives back.
    product->retain();
    first->retain();
    second->retain();
    qe::AutoreleasePool::getInstance().drain();
    product->setProductID(first);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    product->setProductID(first);  // the same object changes nothing
    EXPECT_EQ(first->getReferenceCount(), 2u);
    product->setProductID(second);
    // Back to the test's own reference: replacing the value made the product let go of the first
    // string, while the second rose from 1 to 2.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    product->release();  // the message releases its fields
    EXPECT_EQ(second->getReferenceCount(), 1u);
    // Balances the retains made at the start; the product has already given up its own references
    // by now.
    first->release();
    second->release();
}

}  // namespace
