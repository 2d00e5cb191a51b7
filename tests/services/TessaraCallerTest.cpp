/*
 * Runs the static calls of TessaraCaller against a scripted double of the Java SDK and checks both
 * directions of the bridge. For the outgoing side a test makes a call and compares the text from
 * sdkdouble::takeCalls with the expected Java method and arguments. For the incoming side it first
 * scripts a reply with sdkdouble::answer, then checks the C++ value that the reply turns into. The
 * later tests cover the Facebook bundle text and the notification methods, which need no scripted
 * reply. The TessaraCaller instance, the Java VM pointer and the shared notification centre are
 * global, so tests that change the pointer or register observers undo it before they end.
 */
#include <functional>

#include "Classes/Services/TessaraDeviceID.h"
#include "Classes/Services/TessaraDownloadEntry.h"
#include "Classes/Services/TessaraNetworkStatus.h"
#include "Classes/Services/TessaraNotifications.h"
#include "engine/base/Array.h"
#include "engine/base/Data.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/jni/JniHelper.h"
#include "extensions/JsonHelper/Boolean.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/services/ServicesFixture.h"

using qe::Array;
using qe::Dictionary;
using qe::String;

namespace {

// Keeps the order of the list, which the expected JSON arrays depend on.
Array* texts(std::initializer_list<const char*> values) {
    Array* array = Array::create();
    for (const char* value : values) array->addObject(String::create(value));
    return array;
}

// Each pair is written key first, while setObject takes the value first, hence the swapped
// arguments. Members go in one by one in list order, so the JSON text made from the result is
// predictable.
Dictionary* dictionary(std::initializer_list<std::pair<const char*, qe::Ref*>> members) {
    Dictionary* result = Dictionary::create();
    for (auto& member : members) result->setObject(member.second, member.first);
    return result;
}

// Turns a null string into visible text, so a check can compare a result without testing the
// pointer first. A null result and an empty string stay different: "(null)" against "".
std::string text(const String* value) { return value ? value->getString() : "(null)"; }

// Table test of the outgoing side: each row is one C++ call and the exact log text it must
// produce. Several Java names differ from the C++ ones; appState_saveWithOwner, for instance, ends
// up as tessara_saveWithOwner, and both forms of the product query share one Java method.
TEST_F(ServicesTest, EveryOperationCallsItsMethodWithItsArguments) {
    // In the rows, a null dictionary or array is sent as an empty one, {} or [], rather than as a
    // Java null. The id lists without "Array" in their name take any number of texts and need a
    // closing nullptr; a nullptr in first place therefore means no ids and gives [].
    struct Case {
        // A function rather than a finished value, so the strings and dictionaries of a row are
        // created when the row runs and not while the table is built.
        std::function<void()> call;
        // Method name, then the arguments in parentheses with | between them. Containers appear as
        // JSON text and enum values as numbers.
        std::string expected;
    } cases[] = {
        {[] { TessaraCaller::setBlockTakeOver(true); }, "tessara_setBlockTakeOver(true)"},
        {[] { TessaraCaller::setBlockAd(false); }, "tessara_setBlockAd(false)"},
        {[] { TessaraCaller::removeAd(); }, "tessara_removeAd()"},
        {[] { TessaraCaller::setBannerAlign(TESSARA_BANNER_ALIGN_BOTTOM); }, "tessara_setBannerAlign(1)"},
        {[] { TessaraCaller::setBannerSize(7); }, "tessara_setBannerSize(7)"},
        {[] { TessaraCaller::loadBannerAdWithName("street", nullptr); }, "tessara_loadBannerAdWithName(street|{})"},
        {[] {
             // Counterpart of the row above: with a dictionary present, the second argument is its
             // JSON text in place of {}.
             TessaraCaller::loadBannerAdWithName("street", dictionary({{"zone", String::create("top")}}));
         },
         "tessara_loadBannerAdWithName(street|{\"zone\":\"top\"})"},
        {[] { TessaraCaller::loadTakeoverForName("settings", "second", Dictionary::create()); },
         "tessara_loadTakeoverForName(settings|second|{})"},
        {[] { TessaraCaller::hasTakeover("settings"); }, "tessara_hasTakeover(settings)"},
        {[] { TessaraCaller::queryProductPackagesByIdsArray(Array::create()); },
         "tessara_queryProductPackagesByIdsArray([])"},
        {[] { TessaraCaller::queryProductPackagesByIds(nullptr); }, "tessara_queryProductPackagesByIdsArray([])"},
        {[] { TessaraCaller::queryProductPackagesByIds("coins_1", "cash_2", nullptr); },
         "tessara_queryProductPackagesByIdsArray([\"coins_1\",\"cash_2\"])"},
        {[] { TessaraCaller::queryProductsByIdsArray(texts({"Coins"})); },
         "tessara_queryProductsByIdsArray([\"Coins\"])"},
        {[] { TessaraCaller::queryProductsByIds("Coins", "Cash", nullptr); },
         "tessara_queryProductsByIdsArray([\"Coins\",\"Cash\"])"},
        {[] { TessaraCaller::purchaseWithPackageId("coins_100"); }, "tessara_purchaseWithPackageId(coins_100)"},
        {[] { TessaraCaller::restorePurchase(); }, "tessara_restorePurchase()"},
        {[] { TessaraCaller::appState_saveWithOwner("me"); }, "tessara_saveWithOwner(me)"},
        {[] { TessaraCaller::appState_backupWithOwner("me"); }, "tessara_backupWithOwner(me)"},
        {[] { TessaraCaller::appState_restoreWithOwner("me"); }, "tessara_restoreWithOwner(me)"},
        {[] { TessaraCaller::appState_getNamesWithOwner("me"); }, "tessara_getNamesWithOwner(me)"},
        {[] { TessaraCaller::appState_setWithName("level", "3", "me"); }, "tessara_setWithName(level|3|me)"},
        {[] { TessaraCaller::appState_getWithName("level", "me"); }, "tessara_getWithName(level|me)"},
        {[] { TessaraCaller::appState_unsetWithName("level", "me"); }, "tessara_unsetWithName(level|me)"},
        {[] { TessaraCaller::appState_containsName("level", "me"); }, "tessara_containsName(level|me)"},
        {[] { TessaraCaller::appState_restoreConflictFromServerData(); }, "tessara_restoreConflictFromServerData()"},
        {[] { TessaraCaller::appState_replaceConflictFromLocalData(); }, "tessara_replaceConflictFromLocalData()"},
        {[] { TessaraCaller::appState_getAnonymousOwner(); }, "tessara_anonymousOwner()"},
        {[] { TessaraCaller::downloadManager_downloadWithFileName("a.zip", "http://x/a.zip", "0cc175b9", nullptr); },
         "tessara_downloadManagerDownloadFile(a.zip|http://x/a.zip|0cc175b9|{})"},
        {[] { TessaraCaller::downloadManager_pauseWithFileName("a.zip"); }, "tessara_downloadManagerPause(a.zip)"},
        {[] { TessaraCaller::downloadManager_resumeWithFileName("a.zip"); }, "tessara_downloadManagerResume(a.zip)"},
        {[] { TessaraCaller::downloadManager_cancelWithFileName("a.zip"); }, "tessara_downloadManagerCancel(a.zip)"},
        {[] { TessaraCaller::downloadManager_pauseAll(); }, "tessara_downloadManagerPauseAll()"},
        {[] { TessaraCaller::downloadManager_resumeAll(); }, "tessara_downloadManagerResumeAll()"},
        {[] { TessaraCaller::downloadManager_query("a.zip"); }, "tessara_downloadManagerQuery([\"a.zip\"])"},
        {[] {
             // The single-name query above reaches the same Java method with a one-element array,
             // so both forms must produce an array here.
             TessaraCaller::downloadManager_queryArray(texts({"a", "b"}));
         },
         "tessara_downloadManagerQuery([\"a\",\"b\"])"},
        {[] { TessaraCaller::downloadManager_queryAll(); }, "tessara_downloadManagerQueryAll()"},
        {[] { TessaraCaller::facebookLoginWithReadPermissions(); }, "tessara_facebookLoginWithReadPermissions()"},
        {[] { TessaraCaller::facebookLoginWithReadPermissions(texts({"email"})); },
         "tessara_facebookLoginWithReadPermissions([\"email\"])"},
        {[] { TessaraCaller::facebookLoginWithPublishPermissions(nullptr); },
         "tessara_facebookLoginWithPublishPermissions([])"},
        {[] { TessaraCaller::facebookLogout(); }, "tessara_facebookLogout()"},
        {[] { TessaraCaller::isFacebookLoggedIn(); }, "tessara_isFacebookLoggedIn()"},
        {[] { TessaraCaller::facebookShowDialog("feed", nullptr); }, "tessara_facebookShowDialog(feed|{}|{})"},
        {[] {
             // The two dictionaries are encoded differently. The first becomes plain JSON,
             // {"apiTag":4}, while the second is split into BUNDLE_FIELDS and BUNDLE_BINARY, where
             // name=Mia turns into a key/value object. A null second dictionary gives a bare {}
             // without those two lists, as the row above shows.
             TessaraCaller::facebookShowDialog("feed", dictionary({{"apiTag", qe::Integer::create(4)}}),
                                               dictionary({{"name", String::create("Mia")}}));
         },
         "tessara_facebookShowDialog(feed|{\"apiTag\":4}|"
         "{\"BUNDLE_FIELDS\":[{\"key\":\"name\",\"value\":\"Mia\"}],\"BUNDLE_BINARY\":[]})"},
        {[] {
             // Covers the whole argument order: path, permissions, parameters, tag dictionary,
             // HTTP method. The null parameters become {}, the Number<int> is written as an
             // unquoted 3 just like a qe::Integer, and the POST constant arrives as 1.
             TessaraCaller::facebookExecuteApi("me/photos", texts({"publish_actions"}), nullptr,
                                               dictionary({{"apiTag", Number<int>::numberWithValue(3)}}),
                                               TESSARA_FACEBOOK_HTTPMETHOD_POST);
         },
         "tessara_facebookExecuteApi(me/photos|[\"publish_actions\"]|{}|{\"apiTag\":3}|1)"},
        {[] { TessaraCaller::reportTessaraAppEvent("offers"); }, "tessara_reportTessaraAppEvent(offers|{})"},
        {[] {
             // The row above leaves the second argument out and still sends {}, so the Java method
             // receives two arguments in both forms.
             TessaraCaller::reportTessaraAppEvent("level_up_event",
                                                  dictionary({{"level", Number<int>::numberWithValue(12)}}));
         },
         "tessara_reportTessaraAppEvent(level_up_event|{\"level\":12})"},
        {[] { TessaraCaller::executeAPI("rate", nullptr); }, "tessara_executeAPI(rate|{})"},
        {[] { TessaraCaller::isReady(); }, "tessara_isReady()"},
        {[] { TessaraCaller::getAppStatus(); }, "tessara_getAppStatus()"},
        {[] { TessaraCaller::getDeviceID(); }, "tessara_getDeviceID()"},
        {[] { TessaraCaller::getTessaraEnvarsCargo(); }, "tessara_getTessaraEnvarsCargo()"},
        {[] { TessaraCaller::getPushDeviceToken(); }, "tessara_getPushDeviceToken()"},
    };
    // Rows run in table order, which matters for the banner size checked after the loop.
    for (const Case& c : cases) {
        c.call();
        // The comparison is exact, so a row must log one call and no more. It also relies on
        // takeCalls emptying the log; otherwise the text of earlier rows would still be in front
        // of this one.
        EXPECT_EQ(sdkdouble::takeCalls(), c.expected);
    }
    // The row with setBannerSize(7) must also leave the size in the C++ instance, and no later row
    // changes it.
    EXPECT_EQ(TessaraCaller::getInstance()->getBannerSize(), 7);
}

// Incoming side for booleans and the status number. Replies are scripted by Java method name, not
// by the name of the C++ method.
TEST_F(ServicesTest, FlagAndNumberAnswersConvert) {
    EXPECT_FALSE(TessaraCaller::hasTakeover("x"));  // nothing scripted: the double answers false
    sdkdouble::answer("tessara_hasTakeover", "true");
    EXPECT_TRUE(TessaraCaller::hasTakeover("x"));
    sdkdouble::answer("tessara_saveWithOwner", "true");
    EXPECT_TRUE(TessaraCaller::appState_saveWithOwner("me"));
    // A reply belongs to one method: saveWithOwner was scripted to answer true, backupWithOwner
    // was not and still gives false.
    EXPECT_FALSE(TessaraCaller::appState_backupWithOwner("me"));

    // Pairs the number sent by the SDK with the status the game sees. 1, 2 and 3 pass unchanged,
    // and the values tried outside that range, -3, 0, 4 and 7, all become 1. Code that switches on
    // the result can count on these three values for such replies.
    struct Status {
        const char* sdk;
        int game;
    } statuses[] = {{"0", 1}, {"7", 1}, {"-3", 1}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 1}};
    for (const Status& s : statuses) {
        sdkdouble::answer("tessara_getAppStatus", s.sdk);
        // The streamed text names the scripted number when a check fails, as the line is the same
        // for each pass.
        EXPECT_EQ(TessaraCaller::getAppStatus(), s.game) << s.sdk;
    }
}

// Incoming side for texts and for JSON that becomes an object. The methods differ in how they
// treat an empty reply, and a reply of the wrong JSON type gives null instead of a partly filled
// result.
TEST_F(ServicesTest, TextAnswersConvert) {
    // For the push token an empty reply means there is no token, so it gives null just as a null
    // reply does. Compare appState_getWithName below, where an empty text is kept.
    sdkdouble::answer("tessara_getPushDeviceToken", "");
    EXPECT_EQ(TessaraCaller::getPushDeviceToken(), nullptr);
    sdkdouble::answer("tessara_getPushDeviceToken", nullptr);
    EXPECT_EQ(TessaraCaller::getPushDeviceToken(), nullptr);
    sdkdouble::answer("tessara_getPushDeviceToken", "a1b2");
    EXPECT_EQ(text(TessaraCaller::getPushDeviceToken()), "a1b2");

    // Nothing is scripted for this method yet, so null stands for a name without a value.
    EXPECT_EQ(TessaraCaller::appState_getWithName("level", "me"), nullptr);
    sdkdouble::answer("tessara_getWithName", "");
    EXPECT_EQ(text(TessaraCaller::appState_getWithName("level", "me")), "");  // empty is a value
    sdkdouble::answer("tessara_anonymousOwner", "anon-7");
    EXPECT_EQ(text(TessaraCaller::appState_getAnonymousOwner()), "anon-7");

    sdkdouble::answer("tessara_getNamesWithOwner", "[\"a\",\"b\"]");
    Array* names = TessaraCaller::appState_getNamesWithOwner("me");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->count(), 2u);
    // Four ways to fail: an object, a lone string, an array cut off in the middle, and no text at
    // all. The caller gets null for each, never an empty array, so it can tell failure from an
    // owner without names.
    for (const char* notAnArray : {"{}", "\"a\"", "[1,", ""}) {
        sdkdouble::answer("tessara_getNamesWithOwner", notAnArray);
        EXPECT_EQ(TessaraCaller::appState_getNamesWithOwner("me"), nullptr) << notAnArray;
    }

    sdkdouble::answer("tessara_getTessaraEnvarsCargo", "{\"ads\":true}");
    Dictionary* cargo = TessaraCaller::getTessaraEnvarsCargo();
    ASSERT_NE(cargo, nullptr);
    // The JSON true must arrive as a Boolean object; qe::as gives null for another type.
    EXPECT_NE(qe::as<Boolean>(cargo->objectForKey("ads")), nullptr);
    // Valid JSON, but an array where the method needs an object at the top level.
    sdkdouble::answer("tessara_getTessaraEnvarsCargo", "[1]");
    EXPECT_EQ(TessaraCaller::getTessaraEnvarsCargo(), nullptr);

    // The "dictionary" member is JSON text inside JSON, hence the double escaping. The first parse
    // yields the string {"k":1}, and that string has to be parsed again before getDictionary can
    // return an object.
    sdkdouble::answer("tessara_getDeviceID",
                      "{\"installID\":\"i-1\",\"androidID\":\"a-2\",\"dictionary\":\"{\\\"k\\\":1}\"}");
    TessaraDeviceID* device = TessaraCaller::getDeviceID();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(text(device->getInstallID()), "i-1");
    EXPECT_EQ(text(device->getAndroidID()), "a-2");
    ASSERT_NE(device->getDictionary(), nullptr);
    sdkdouble::answer("tessara_getDeviceID", "[]");
    EXPECT_EQ(TessaraCaller::getDeviceID(), nullptr);
}

// The download queries reply with an array whose elements are themselves JSON texts, one for each
// entry.
TEST_F(ServicesTest, DownloadQueriesBuildOneEntryPerStringElement) {
    // Three elements: an entry text, the number 5, and another entry text. The number is skipped
    // and leaves no null gap, so the count below is 2 and not 3.
    sdkdouble::answer("tessara_downloadManagerQueryAll",
                      "[\"{\\\"fileName\\\":\\\"a.zip\\\",\\\"status\\\":2}\",5,\"{\\\"fileName\\\":\\\"b.zip\\\"}\"]");
    Array* entries = TessaraCaller::downloadManager_queryAll();
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->count(), 2u);
    auto* first = qe::as<TessaraDownloadEntry>(entries->objectAtIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text(first->getFileName()), "a.zip");
    EXPECT_EQ(first->getStatus(), 2);
    // Even a query for one file must be answered with an array; a bare entry object is refused and
    // gives null.
    sdkdouble::answer("tessara_downloadManagerQuery", "{\"fileName\":\"a.zip\"}");
    EXPECT_EQ(TessaraCaller::downloadManager_query("a.zip"), nullptr);
}

// Takes the Java VM away and checks what callers get when a JNI call cannot be made: false, status
// 1 or null, depending on the return type.
TEST_F(ServicesTest, WithoutTheSdkEveryOperationAnswersItsFailureValueAndCallsNothing) {
    // These replies differ from the failure values on purpose. If a call still reached the double,
    // the checks below would see true, 3 or "anon".
    sdkdouble::answer("tessara_hasTakeover", "true");
    sdkdouble::answer("tessara_getAppStatus", "3");
    sdkdouble::answer("tessara_anonymousOwner", "anon");
    JavaVM* vm = qe::JniHelper::getJavaVM();
    // The pointer is global, so it must be put back before the test ends. The checks in between
    // use EXPECT, which continues after a failure; an ASSERT would return early and leave later
    // tests without a VM.
    qe::JniHelper::setJavaVM(nullptr);
    EXPECT_FALSE(TessaraCaller::hasTakeover("x"));
    EXPECT_EQ(TessaraCaller::getAppStatus(), 1);
    EXPECT_EQ(TessaraCaller::appState_getAnonymousOwner(), nullptr);
    EXPECT_EQ(TessaraCaller::appState_getNamesWithOwner("me"), nullptr);
    EXPECT_EQ(TessaraCaller::downloadManager_queryAll(), nullptr);
    EXPECT_EQ(TessaraCaller::getDeviceID(), nullptr);
    EXPECT_FALSE(TessaraCaller::isFacebookLoggedIn());
    TessaraCaller::setBannerSize(5);  // stored even though the call cannot be made
    TessaraCaller::reportTessaraAppEvent("offers");
    TessaraCaller::purchaseWithPackageId("coins_100");
    qe::JniHelper::setJavaVM(vm);
    EXPECT_EQ(TessaraCaller::getInstance()->getBannerSize(), 5);
    // The calls without a result, such as the purchase, are covered here: none of them may have
    // left a trace in the log, nor been queued until the VM came back.
    EXPECT_EQ(sdkdouble::takeCalls(), "");
}

// A Java exception must end inside the bridge: the caller sees the normal failure value, and the
// JNI environment stays usable.
TEST_F(ServicesTest, AJavaExceptionInAnSdkMethodCountsAsItsFailure) {
    JNIEnv* env = testjvm::env();
    sdkdouble::answer("tessara_getAppStatus", "not a number");  // the double's parseInt throws
    EXPECT_EQ(TessaraCaller::getAppStatus(), 1);
    // JNI allows hardly any calls while an exception is pending, so the bridge has to clear it
    // before returning.
    EXPECT_FALSE(env->ExceptionCheck());
    // Shows that the failure does not stick: the same method works again on the next call.
    sdkdouble::answer("tessara_getAppStatus", "2");
    EXPECT_EQ(TessaraCaller::getAppStatus(), 2);
}

// Checks the text built for Facebook parameters, where values are sorted by type into two lists.
// Strings and numbers go to BUNDLE_FIELDS, Data objects to BUNDLE_BINARY, and each list keeps the
// order in which the keys were inserted.
TEST_F(ServicesTest, TheFacebookBundleSeparatesFieldsFromBinaryInKeyOrder) {
    // Null and empty are told apart: null gives a bare {}, an empty dictionary gives both lists
    // with nothing in them.
    EXPECT_EQ(TessaraCaller::fbConstructAPIparam(nullptr), "{}");
    EXPECT_EQ(TessaraCaller::fbConstructAPIparam(Dictionary::create()), "{\"BUNDLE_FIELDS\":[],\"BUNDLE_BINARY\":[]}");

    Dictionary* params = Dictionary::create();
    // The quotes in the value must be escaped in the output, or the JSON text would end early.
    params->setObject(String::create("Look \"new\""), "message");
    // Binary data is sent as Base64. Three bytes fill a group exactly, so "Man" becomes TWFu
    // without padding; the two bytes "Ma" below need one = and become TWE=.
    params->setObject(qe::Data::create("Man", 3), "photo");
    params->setObject(Number<int>::numberWithValue(-42), "count");
    // Numbers are sent as text, and doubles keep six significant digits: 3.14159265 becomes
    // "3.14159".
    params->setObject(Number<double>::numberWithValue(3.14159265), "ratio");
    params->setObject(Number<float>::numberWithValue(0.5f), "half");
    params->setObject(qe::Integer::create(30), "limit");
    params->setObject(Boolean::createWithBool(true), "flag");  // not a field type: left out
    params->setObject(Array::create(), "list");                // left out
    params->setObject(qe::Data::create("Ma", 2), "thumb");
    // Data without bytes still gets an entry, with an empty value, unlike the unsupported types
    // above.
    params->setObject(qe::Data::create("", 0), "empty");
    // Though photo was inserted between message and count, it moves to the second list and the
    // fields close up around it.
    EXPECT_EQ(TessaraCaller::fbConstructAPIparam(params),
              "{\"BUNDLE_FIELDS\":["
              "{\"key\":\"message\",\"value\":\"Look \\\"new\\\"\"},"
              "{\"key\":\"count\",\"value\":\"-42\"},"
              "{\"key\":\"ratio\",\"value\":\"3.14159\"},"
              "{\"key\":\"half\",\"value\":\"0.5\"},"
              "{\"key\":\"limit\",\"value\":\"30\"}],"
              "\"BUNDLE_BINARY\":["
              "{\"key\":\"photo\",\"value\":\"TWFu\"},"
              "{\"key\":\"thumb\",\"value\":\"TWE=\"},"
              "{\"key\":\"empty\",\"value\":\"\"}]}");
}

// TessaraCaller posts to a notification centre of its own, so the same notification name on the
// shared centre does not reach its listeners, even with an observer registered there.
TEST_F(ServicesTest, ObserversHearOnlyThePrivateCentre) {
    NotificationRecorder* recorder = NotificationRecorder::create();
    NotificationRecorder* shared = NotificationRecorder::create();
    TessaraCaller::addObserver(recorder, &NotificationRecorder::received, TESSARA_TAKEOVER_DID_LOAD_NOTIFICATION);
    qe::NotificationCenter::getInstance()->addObserver(shared, &NotificationRecorder::received,
                                                       TESSARA_TAKEOVER_DID_LOAD_NOTIFICATION);
    TessaraCaller::postNotification(TESSARA_TAKEOVER_DID_LOAD_NOTIFICATION, String::create("x"));
    EXPECT_EQ(recorder->objects.size(), 1u);
    EXPECT_TRUE(shared->objects.empty());
    // Removal works by observer and name together. The second post must then leave the recorder at
    // one object.
    TessaraCaller::removeObserver(recorder, TESSARA_TAKEOVER_DID_LOAD_NOTIFICATION);
    TessaraCaller::postNotification(TESSARA_TAKEOVER_DID_LOAD_NOTIFICATION);
    EXPECT_EQ(recorder->objects.size(), 1u);
    // The shared centre outlives this test, so its registration has to be removed by hand.
    qe::NotificationCenter::getInstance()->removeAllObservers(shared);
}

// Posting a network change does two things in a fixed order: the instance takes over the new
// status, then the observers are called. An observer may therefore ask the instance instead of
// reading the posted object.
TEST_F(ServicesTest, TheNetworkStatusIsUpdatedBeforeObserversRun) {
    // Before the first change there is already a status object, and it reports offline, so callers
    // need no null check at start.
    TessaraNetworkStatus* initial = TessaraCaller::getInstance()->getNetworkStatus();
    ASSERT_NE(initial, nullptr);
    EXPECT_FALSE(initial->getIsOnline());

    TessaraNetworkStatus* posted = TessaraNetworkStatus::createWithJson("{\"isOnline\":true}");
    TessaraNetworkStatus* seenByObserver = nullptr;
    NotificationRecorder* owner = NotificationRecorder::create();
    // The lambda holds a reference to a local variable, so it must not stay registered after the
    // test returns. Registering it under owner is what allows the removal on the last line.
    TessaraCaller::addObserver(
        owner, [&](qe::Ref*) { seenByObserver = TessaraCaller::getInstance()->getNetworkStatus(); },
        TESSARA_NETWORK_DID_CHANGE_STATUS_NOTIFICATION);
    TessaraCaller::postNotification(TESSARA_NETWORK_DID_CHANGE_STATUS_NOTIFICATION, posted);
    EXPECT_EQ(seenByObserver, posted);
    // Drops the references held by the pool. Without this step they would keep the status alive
    // and hide a missing retain in TessaraCaller.
    qe::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(TessaraCaller::getInstance()->getNetworkStatus(), posted);  // retained by the bridge
    EXPECT_TRUE(posted->getIsOnline());

    // An unreadable status is posted as null: the last known one stays.
    TessaraCaller::postNotification(TESSARA_NETWORK_DID_CHANGE_STATUS_NOTIFICATION, nullptr);
    EXPECT_EQ(TessaraCaller::getInstance()->getNetworkStatus(), posted);
    TessaraCaller::removeAllObservers(owner);
}

}  // namespace
