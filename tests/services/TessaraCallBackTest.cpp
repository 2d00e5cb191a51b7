/*
 * Lets the Java double call the game's native entry points and checks the objects that reach a
 * NotificationRecorder. The entryPoints table ties an entry point to its notification, a sample
 * text and the expected object; it feeds the delivery tests, the unreadable-text test and the
 * export check. An observer has to be registered before the call, because a call back on the main
 * thread posts before it returns. One from another thread waits until MainThreadQueue::runPending.
 */
#include <cstdio>
#include <functional>
#include <set>

#include "Classes/Services/FacebookResponseMessage.h"
#include "Classes/Services/LocalNotificationCaller.h"
#include "Classes/Services/TessaraAppStateMessage.h"
#include "Classes/Services/TessaraDownloadMessage.h"
#include "Classes/Services/TessaraException.h"
#include "Classes/Services/TessaraGenericMessage.h"
#include "Classes/Services/TessaraNetworkStatus.h"
#include "Classes/Services/TessaraNewAppVersion.h"
#include "Classes/Services/TessaraPackagePurchaseFailMessage.h"
#include "Classes/Services/TessaraProduct.h"
#include "Classes/Services/TessaraProductMessage.h"
#include "Classes/Services/TessaraProductPackage.h"
#include "Classes/Services/TessaraProductPackageBundle.h"
#include "Classes/Services/TessaraProductRestoreMessage.h"
#include "Classes/Services/TessaraTextMessage.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "tests/services/ServicesFixture.h"

namespace {

using IsExpected = std::function<bool(qe::Ref*)>;

// Checks the type alone. TakeoverLoad and TakeoverFail both expect a TessaraGenericMessage, so
// only the observed notification name tells them apart.
template <class T>
IsExpected kind() {
    return [](qe::Ref* object) { return qe::as<T>(object) != nullptr; };
}

// Both names are stored because one does not follow from the other by a rule: GooglePushRegister
// posts pushNotificationDidRegister, while TakeoverLoad posts takeoverDidLoad.
struct EntryPoint {
    const char* event;         // after "nativeOn"
    const char* notification;  // after "TessaraCallBack_"
    const char* json;          // null for the entry points without text
    IsExpected isExpected;
};

// Every entry point with text, with a text it reads, and what it posts.
const std::vector<EntryPoint>& entryPoints() {
    // Built on the first call and then shared by reference for the rest of the run.
    static const std::vector<EntryPoint> table = {
        {"PreviousCrashDetect", "previousCrashDidDetect", nullptr, [](qe::Ref* o) { return o == nullptr; }},
        {"FacebookLogin", "facebookDidLogin", nullptr, [](qe::Ref* o) { return o == nullptr; }},
        {"FacebookLogout", "facebookDidLogout", nullptr, [](qe::Ref* o) { return o == nullptr; }},
        {"FacebookCancelLogin", "facebookDidCancelLogin", nullptr, [](qe::Ref* o) { return o == nullptr; }},
        {"FacebookSessionFail", "facebookSessionDidFailWithError", "{\"name\":\"e\"}", kind<TessaraException>()},
        {"FacebookApiResponse", "facebookApiResponse", "{}", kind<FacebookResponseMessage>()},
        {"FacebookApiFail", "facebookApiDidFail", "{}", kind<TessaraGenericMessage>()},
        {"FacebookDialogResponse", "facebookDialogResponse", "{}", kind<FacebookResponseMessage>()},
        {"FacebookDialogFail", "facebookDialogDidFail", "{}", kind<TessaraGenericMessage>()},
        {"FacebookDialogCancel", "facebookDialogDidCancelWithCargo", "{}", kind<TessaraGenericMessage>()},
        {"ProductPackagesQueryComplete", "productPackagesQueryDidComplete", "[\"{}\"]",
         [](qe::Ref* o) {
             // The sample is an array whose one element is a string holding JSON, so a package at
             // index 0 shows that both levels were parsed. The count is tested before the element
             // is read.
             auto* a = qe::as<qe::Array>(o);
             return a && a->count() == 1 && qe::as<TessaraProductPackage>(a->objectAtIndex(0));
         }},
        {"ProductPackagesQueryFail", "productPackagesQueryDidFail", "{}", kind<TessaraException>()},
        {"ProductsQueryComplete", "productsQueryDidComplete", "[\"{}\"]",
         [](qe::Ref* o) {
             auto* a = qe::as<qe::Array>(o);
             return a && a->count() == 1 && qe::as<TessaraProduct>(a->objectAtIndex(0));
         }},
        {"ProductsQueryFail", "productsQueryDidFail", "{}", kind<TessaraException>()},
        {"ProductPurchaseComplete", "productPurchaseDidComplete", "{}", kind<TessaraProductPackage>()},
        {"ProductPurchaseFail", "productPurchaseDidFail", "{}", kind<TessaraPackagePurchaseFailMessage>()},
        {"ProductPurchaseCancel", "productPurchaseDidCancel", "{}", kind<TessaraProductPackage>()},
        {"ProductRestoreComplete", "productRestoreDidComplete", "[]", kind<TessaraProductRestoreMessage>()},
        {"ProductRestoreFail", "productRestoreDidFail", "{}", kind<TessaraException>()},
        {"ProductMessageReceive", "productMessageDidReceive", "{}", kind<TessaraProductMessage>()},
        {"TextMessageReceive", "textMessageDidReceive", "{}", kind<TessaraTextMessage>()},
        {"PushMessageReceive", "pushMessageDidReceive", "{}", kind<TessaraTextMessage>()},
        {"UntypedMessageReceive", "untypedMessageDidReceive", "{}", kind<TessaraTextMessage>()},
        {"TakeoverRequestStart", "takeoverDidRequestStart", "{}", kind<TessaraGenericMessage>()},
        {"TakeoverLoad", "takeoverDidLoad", "{}", kind<TessaraGenericMessage>()},
        {"TakeoverFail", "takeoverDidFail", "{}", kind<TessaraGenericMessage>()},
        {"TakeoverDismiss", "takeoverDidDismiss", "{}", kind<TessaraGenericMessage>()},
        {"TakeoverRequestEnd", "takeoverDidRequestEnd", "{}", kind<TessaraGenericMessage>()},
        {"BannerAdInit", "bannerAdDidInit", "{}", kind<TessaraGenericMessage>()},
        {"BannerAdLoad", "bannerAdDidLoad", "{}", kind<TessaraGenericMessage>()},
        {"BannerAdFail", "bannerAdDidFail", "{}", kind<TessaraGenericMessage>()},
        {"BannerAdDismiss", "bannerAdDidDismiss", "{}", kind<TessaraGenericMessage>()},
        {"AppStateBackupComplete", "appStateBackupDidComplete", "{}", kind<TessaraAppStateMessage>()},
        {"AppStateBackupFail", "appStateBackupDidFail", "{}", kind<TessaraAppStateMessage>()},
        {"AppStateRestoreComplete", "appStateRestoreDidComplete", "{}", kind<TessaraAppStateMessage>()},
        {"AppStateRestoreFail", "appStateRestoreDidFail", "{}", kind<TessaraAppStateMessage>()},
        {"AppStateConflict", "appStateDidConflict", "{}", kind<TessaraAppStateMessage>()},
        {"DownloadStart", "downloadDidStart", "{}", kind<TessaraDownloadMessage>()},
        {"DownloadProgressChange", "downloadProgressDidChange", "{}", kind<TessaraDownloadMessage>()},
        {"DownloadPause", "downloadDidPause", "{}", kind<TessaraDownloadMessage>()},
        {"DownloadComplete", "downloadDidComplete", "{}", kind<TessaraDownloadMessage>()},
        {"DownloadCancel", "downloadDidCancel", "{}", kind<TessaraDownloadMessage>()},
        {"DownloadFail", "downloadDidFail", "{}", kind<TessaraDownloadMessage>()},
        {"NetworkStatusChange", "networkDidChangeStatus", "{}", kind<TessaraNetworkStatus>()},
        {"NewAppVersionAvailable", "newAppVersionIsAvailable", "{}", kind<TessaraNewAppVersion>()},
        {"GooglePushRegister", "pushNotificationDidRegister", "reg-123",
         [](qe::Ref* o) {
             // The registration id is plain text and not JSON; it has to arrive unchanged as a
             // String.
             auto* s = qe::as<qe::String>(o);
             return s && s->getString() == "reg-123";
         }},
        {"GooglePushRegistrationFail", "pushNotificationRegisterDidFail", "{}", kind<TessaraException>()},
    };
    return table;
}

// Observes `notification` (after "TessaraCallBack_") and makes Java call entry point `event`.
NotificationRecorder* deliver(const char* event, const char* notification, const char* json) {
    // Every delivery gets a new recorder, so its count starts at zero. Recorders from earlier
    // deliveries may still be registered, but what they collect does not affect this one.
    NotificationRecorder* recorder = NotificationRecorder::create();
    TessaraCaller::addObserver(recorder, &NotificationRecorder::received,
                               std::string("TessaraCallBack_") + notification);
    // A null json reaches Java as null, which suits the entry points without text.
    sdkdouble::callBack((std::string("nativeOn") + event).c_str(), json);
    return recorder;
}

template <class T>
T* deliverOne(const char* event, const char* notification, const char* json) {
    NotificationRecorder* recorder = deliver(event, notification, json);
    // This has to be an EXPECT, since a fatal assertion cannot be used in a function that returns
    // a value. Callers therefore assert that the result is not null before they read it.
    EXPECT_EQ(recorder->objects.size(), 1u) << event;
    // The pointer is borrowed: the recorder holds the retain and releases it in its destructor.
    return qe::as<T>(recorder->last());
}

// A missing field becomes "(null)", so a comparison fails with a readable message instead of
// crashing, and null stays distinct from an empty string.
std::string text(const qe::String* value) { return value ? value->getString() : "(null)"; }

TEST_F(ServicesTest, EveryEntryPointPostsItsObjectUnderItsName) {
    for (const EntryPoint& entry : entryPoints()) {
        SCOPED_TRACE(entry.event);
        NotificationRecorder* recorder = deliver(entry.event, entry.notification, entry.json);
        // Exactly one post is wanted, so a lost notification fails here as well as a doubled one.
        ASSERT_EQ(recorder->objects.size(), 1u);
        EXPECT_TRUE(entry.isExpected(recorder->last()));
    }
}

TEST_F(ServicesTest, UnreadableTextPostsNullOrAnEmptyArray) {
    // The last three are valid JSON but neither an object nor an array, and they have to be
    // treated like the broken texts before them.
    const char* unreadable[] = {"not json", "", "[", "{\"a\":", "42", "\"text\"", "null"};
    for (const EntryPoint& entry : entryPoints()) {
        // Entry points without text have nothing to misread, and GooglePushRegister takes its text
        // raw, so even "not json" would be a valid id for it.
        if (!entry.json || std::string(entry.event) == "GooglePushRegister") continue;
        // Matches ProductPackagesQueryComplete and ProductsQueryComplete. ProductRestoreComplete
        // also reads an array but posts null when it cannot.
        const bool isQueryAnswer = std::string(entry.event).find("QueryComplete") != std::string::npos;
        for (const char* json : unreadable) {
            SCOPED_TRACE(std::string(entry.event) + " " + json);
            NotificationRecorder* recorder = deliver(entry.event, entry.notification, json);
            ASSERT_EQ(recorder->objects.size(), 1u);
            if (isQueryAnswer) {
                auto* array = qe::as<qe::Array>(recorder->last());
                ASSERT_NE(array, nullptr);
                EXPECT_EQ(array->count(), 0u);
            } else {
                EXPECT_EQ(recorder->last(), nullptr);
            }
            // The next text goes out under the same notification name. Without this, the recorders
            // of one entry would pile up, seven by the last text, and each would retain every
            // later object.
            TessaraCaller::removeAllObservers(recorder);
        }
    }
    // A null Java string is as unreadable.
    EXPECT_EQ(deliver("ProductMessageReceive", "productMessageDidReceive", nullptr)->last(), nullptr);
}

TEST_F(ServicesTest, WrongTopLevelKindsPostNull) {
    EXPECT_EQ(deliver("ProductPurchaseComplete", "productPurchaseDidComplete", "[]")->last(), nullptr);
    // A restore answer has to be an array, the reverse of the purchase above, which has to be an
    // object.
    EXPECT_EQ(deliver("ProductRestoreComplete", "productRestoreDidComplete", "{}")->last(), nullptr);
    // A packages answer of the wrong kind still posts an array, so its observers get an empty list
    // and not null.
    auto* packages =
        qe::as<qe::Array>(deliver("ProductPackagesQueryComplete", "productPackagesQueryDidComplete", "{}")->last());
    ASSERT_NE(packages, nullptr);
    EXPECT_EQ(packages->count(), 0u);
}

TEST_F(ServicesTest, APackagesAnswerKeepsOnlyItsStringElements) {
    // Of five elements two survive, in their order. The number 7 and the bare object p3 are not
    // strings, and "not json" is a string but does not parse.
    auto* packages = deliverOne<qe::Array>("ProductPackagesQueryComplete", "productPackagesQueryDidComplete",
                                           "[\"{\\\"packageid\\\":\\\"p1\\\"}\",7,\"{\\\"packageid\\\":\\\"p2\\\"}\","
                                           "\"not json\",{\"packageid\":\"p3\"}]");
    ASSERT_NE(packages, nullptr);
    // Fatal, because the lines below index elements 0 and 1.
    ASSERT_EQ(packages->count(), 2u);
    EXPECT_EQ(text(qe::as<TessaraProductPackage>(packages->objectAtIndex(0))->getPackageID()), "p1");
    EXPECT_EQ(text(qe::as<TessaraProductPackage>(packages->objectAtIndex(1))->getPackageID()), "p2");
}

TEST_F(ServicesTest, AQueryFailureIsAnExceptionOfTypeOne) {
    // std::pair turns the literals into const char*, so both pairs have one type despite their
    // different lengths and can share the braced list.
    for (auto [event, notification] : {std::pair{"ProductPackagesQueryFail", "productPackagesQueryDidFail"},
                                       std::pair{"ProductsQueryFail", "productsQueryDidFail"}}) {
        auto* exception =
            deliverOne<TessaraException>(event, notification, "{\"name\":\"store\",\"description\":\"down\"}");
        ASSERT_NE(exception, nullptr) << event;
        // The JSON has no type member, so the type comes from the entry point that was called.
        EXPECT_EQ(exception->getType(), TESSARA_EXCEPTION_TYPE_QUERY_FAILED);
        EXPECT_EQ(text(exception->getName()), "store");
        EXPECT_EQ(text(exception->getDescription()), "down");
    }
    // Other exceptions keep type 0.
    auto* other = deliverOne<TessaraException>("ProductRestoreFail", "productRestoreDidFail", "{}");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getType(), 0);
}

TEST_F(ServicesTest, AProductMessageArrivesInItsNestedLayers) {
    // The generic layer, wrapped by the message layer, the text layer and the product layer, each
    // as the JSON text of a "super" member.
    const std::string generic = R"({"cargo":"{\"apiTag\":2}","exception":"{\"name\":\"none\"}"})";
    // Turns a JSON text into a JSON string literal. Backslashes need escaping too, because each
    // layer wraps text that is already escaped: a quote in generic has one backslash in message,
    // three in textLayer and seven in product. Control characters are not handled; the layers
    // contain none.
    auto quote = [](const std::string& json) {
        std::string out = "\"";
        for (char c : json) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    };
    // Members such as attachment and data are strings that hold JSON themselves, just like
    // "super".
    const std::string message =
        R"({"source":"iap","attachment":"{\"url\":\"http://a\"}","data":"{\"k\":\"v\"}","super":)" + quote(generic) +
        "}";
    const std::string textLayer = R"({"text":"Thanks!","super":)" + quote(message) + "}";
    const std::string product =
        R"({"qty":500,"product":"{\"productid\":\"Coins\",\"type\":1,\"name\":\"Coin pile\"}","super":)" +
        quote(textLayer) + "}";

    auto* received =
        deliverOne<TessaraProductMessage>("ProductMessageReceive", "productMessageDidReceive", product.c_str());
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->getQuantity(), 500);
    ASSERT_NE(received->getProduct(), nullptr);
    EXPECT_EQ(text(received->getProduct()->getProductID()), "Coins");
    EXPECT_EQ(received->getProduct()->getType(), 1);
    // The product layer has no package id, and an absent member has to read as null instead of an
    // empty string.
    EXPECT_EQ(received->getPackageID(), nullptr);
    EXPECT_EQ(text(received->getTextMessage()), "Thanks!");
    EXPECT_EQ(text(received->getSource()), "iap");
    ASSERT_NE(received->getAttachment(), nullptr);
    EXPECT_EQ(text(received->getAttachment()->getUrl()), "http://a");
    ASSERT_NE(received->getData(), nullptr);
    EXPECT_EQ(text(qe::as<qe::String>(received->getData()->objectForKey("k"))), "v");
    // Cargo and exception sit three "super" levels below the product, so finding them shows that
    // the whole chain was unwrapped.
    auto* cargo = qe::as<qe::Dictionary>(received->getCargo());
    ASSERT_NE(cargo, nullptr);
    EXPECT_NE(cargo->objectForKey("apiTag"), nullptr);
    ASSERT_NE(received->getTessaraException(), nullptr);
    EXPECT_EQ(text(received->getTessaraException()->getName()), "none");

    // A broken parent layer leaves the parent's fields empty but not the product's own.
    auto* broken = deliverOne<TessaraProductMessage>("ProductMessageReceive", "productMessageDidReceive",
                                                     R"({"qty":3,"super":"{broken"})");
    // The outer text is valid JSON, as "{broken" is a proper string there. Only parsing that
    // string as the parent layer fails, so the message still arrives.
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getQuantity(), 3);
    EXPECT_EQ(broken->getSource(), nullptr);
}

TEST_F(ServicesTest, NetworkStatusFlagsFollowThePresenceOfTheirKeys) {
    // A flag is true when its key is present, whatever the value: "isOnline":false gives online,
    // and "isWifi":0 gives wifi. Only a missing key gives false.
    struct Case {
        const char* json;
        bool online, wifi, wwan;
    } cases[] = {
        {"{}", false, false, false},
        {R"({"isOnline":false})", true, false, false},
        {R"({"isOnline":true,"isWifi":0,"isWWAN":"no","status":"3g"})", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto* status = deliverOne<TessaraNetworkStatus>("NetworkStatusChange", "networkDidChangeStatus", c.json);
        ASSERT_NE(status, nullptr) << c.json;
        EXPECT_EQ(status->getIsOnline(), c.online) << c.json;
        EXPECT_EQ(status->getIsWiFiAvailable(), c.wifi) << c.json;
        EXPECT_EQ(status->getIsWWANAvailable(), c.wwan) << c.json;
        // Compares pointers: the bridge has to keep the very object it posted, and replace it with
        // each new status.
        EXPECT_EQ(TessaraCaller::getInstance()->getNetworkStatus(), status);
    }
}

TEST_F(ServicesTest, ExceptionsAreSetOnlyWhereTheMessagesSayTheyAre) {
    auto* generic = deliverOne<TessaraGenericMessage>("TakeoverFail", "takeoverDidFail", "{}");
    ASSERT_NE(generic, nullptr);
    // An absent exception stays null; no empty TessaraException is made in its place.
    EXPECT_EQ(generic->getTessaraException(), nullptr);
    // Package and exception are again JSON inside strings, each parsed into an object of its own.
    auto* failed = deliverOne<TessaraPackagePurchaseFailMessage>(
        "ProductPurchaseFail", "productPurchaseDidFail",
        R"({"package":"{\"packageid\":\"coins_1\"}","exception":"{\"name\":\"declined\"}"})");
    ASSERT_NE(failed, nullptr);
    ASSERT_NE(failed->getPackage(), nullptr);
    EXPECT_EQ(text(failed->getPackage()->getPackageID()), "coins_1");
    ASSERT_NE(failed->getException(), nullptr);
    EXPECT_EQ(text(failed->getException()->getName()), "declined");
    auto* bare = deliverOne<TessaraPackagePurchaseFailMessage>("ProductPurchaseFail", "productPurchaseDidFail", "{}");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getException(), nullptr);
    EXPECT_EQ(bare->getPackage(), nullptr);
}

TEST_F(ServicesTest, APurchaseScriptedOnTheSdkComesBackThroughTheBridge) {
    NotificationRecorder* recorder = NotificationRecorder::create();
    TessaraCaller::addObserver(recorder, &NotificationRecorder::received, "TessaraCallBack_productPurchaseDidComplete");
    // The script has to be in place before the purchase, as the double calls back from within that
    // call. SetUp's reset clears scripts left by earlier tests.
    sdkdouble::callBackOn("tessara_purchaseWithPackageId", "nativeOnProductPurchaseComplete",
                          R"({"packageid":"cash_5","price":"$0.99"})");
    TessaraCaller::purchaseWithPackageId("cash_5");
    // The count is already 1 without runPending, because the call back came on the calling thread,
    // which the fixture marked as main.
    ASSERT_EQ(recorder->objects.size(), 1u);
    auto* package = qe::as<TessaraProductPackage>(recorder->last());
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(text(package->getPackageID()), "cash_5");
    EXPECT_EQ(text(package->getPrice()), "$0.99");
}

TEST_F(ServicesTest, ACallBackFromAnotherThreadWaitsForTheMainThread) {
    NotificationRecorder* recorder = NotificationRecorder::create();
    TessaraCaller::addObserver(recorder, &NotificationRecorder::received, "TessaraCallBack_textMessageDidReceive");
    sdkdouble::callBackFromOtherThread("nativeOnTextMessageReceive", R"({"text":"hello"})");
    // Nobody observes this one; it is here to show that it is queued all the same.
    sdkdouble::callBackFromOtherThread("nativeOnFacebookLogin", nullptr);
    EXPECT_TRUE(recorder->objects.empty());  // the Java thread has finished; nothing ran beside us
    // Both call backs were waiting, so two run. Only the text message reaches the recorder, which
    // is why it holds one object and not two.
    EXPECT_EQ(qe::MainThreadQueue::runPending(), 2);
    ASSERT_EQ(recorder->objects.size(), 1u);
    // The flag starts out true and would also hold for a recorder that received nothing, so the
    // count is asserted first.
    EXPECT_TRUE(recorder->allOnMainThread);
    auto* message = qe::as<TessaraTextMessage>(recorder->last());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(text(message->getTextMessage()), "hello");
}

TEST_F(ServicesTest, LocalNotificationsAreScheduledCancelledAndReceived) {
    LocalNotificationCaller::submitLocalNotification(3, 3600, "Energy is full", "energy");
    LocalNotificationCaller::cancelLocalNotification(3);
    // The double writes one call a line, arguments in the order passed, with no newline after the
    // last.
    EXPECT_EQ(sdkdouble::takeLocalNotificationCalls(),
              "submitLocalNotification(3|3600|Energy is full|energy)\ncancelLocalNotification(3)");

    NotificationRecorder* shared = NotificationRecorder::create();
    NotificationRecorder* bridge = NotificationRecorder::create();
    // The same name is observed in two centres: the shared one and, below, the bridge's private
    // one. The notification has to reach the shared centre only, so bridge stays empty.
    qe::NotificationCenter::getInstance()->addObserver(shared, &NotificationRecorder::received,
                                                       "LocalNotification_didReceiveLocalNotification");
    TessaraCaller::addObserver(bridge, &NotificationRecorder::received,
                               "LocalNotification_didReceiveLocalNotification");
    sdkdouble::receiveLocalNotification("energy");
    ASSERT_EQ(shared->objects.size(), 1u);
    EXPECT_EQ(text(qe::as<qe::String>(shared->last())), "energy");
    EXPECT_TRUE(bridge->objects.empty());

    // The four-byte character checks that the text survives both the trip through Java and the
    // wait in the queue.
    sdkdouble::receiveLocalNotificationFromOtherThread("job \xF0\x9F\x91\x97");
    // Still the one from before: the second notification is held until runPending.
    EXPECT_EQ(shared->objects.size(), 1u);
    qe::MainThreadQueue::runPending();
    ASSERT_EQ(shared->objects.size(), 2u);
    EXPECT_EQ(text(qe::as<qe::String>(shared->last())), "job \xF0\x9F\x91\x97");
    EXPECT_TRUE(shared->allOnMainThread);
    // The fixture renews only the bridge's private centre. A registration in the shared centre
    // would outlast this test, so it has to be removed by hand.
    qe::NotificationCenter::getInstance()->removeAllObservers(shared);
}

// The names Java looks for must be exported from the library, unmangled.
TEST(ServicesLibrary, ExportsEveryEntryPointWithCLinkage) {
    std::set<std::string> exported;
    // The macro has to expand to a string literal, because it is joined to the command at compile
    // time. With -D nm lists the dynamic symbols, the ones a lookup at run time can find.
    FILE* nm = popen("nm -D --defined-only " QUILLORA_LIBRARY_FILE, "r");
    ASSERT_NE(nm, nullptr);
    char line[1024];
    while (std::fgets(line, sizeof line, nm)) {
        char type = 0;
        char name[900];
        // A line reads as address, type, name. The skipped address does not count towards the
        // result, so a full match gives 2. The width 899 leaves room for the terminator in name,
        // and T marks a global function.
        if (std::sscanf(line, "%*s %c %899s", &type, name) == 2 && type == 'T') exported.insert(name);
    }
    // A missing nm or an unreadable library gives a non-zero status, and stopping here avoids
    // reporting every name as not exported.
    ASSERT_EQ(pclose(nm), 0);
    // These three have no row in the table, so they are listed by hand; the loop below adds the
    // rest. A new entry point belongs in one place or the other.
    std::vector<std::string> expected = {"JNI_OnLoad",
                                         "Java_org_vantrel_lib_VantrelActivity_nativeLocalNotificationReceive",
                                         "Java_tessara_TessaraCallBack_nativeOnGooglePushUnregister"};
    for (const EntryPoint& entry : entryPoints())
        expected.push_back(std::string("Java_tessara_TessaraCallBack_nativeOn") + entry.event);
    // A function built without C linkage would be exported under a mangled name and count as 0
    // here.
    for (const std::string& name : expected) EXPECT_EQ(exported.count(name), 1u) << name;
}

}  // namespace
