/*
 * Drives the game's service bridge against a Java host started in this process and checks what
 * comes back. A test hangs Catch objects on notification names, makes a bridge call, then pumps
 * the main-thread queue until the awaited object has arrived, and reads the payload from the
 * Catch. Answers are asynchronous, so a payload may only be read after such a wait. The tests
 * share one services directory, while the bridge singletons are purged after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "Classes/Services/FacebookHelper.h"
#include "Classes/Services/TessaraCaller.h"
#include "Classes/Services/TessaraProduct.h"
#include "Classes/Services/TessaraProductMessage.h"
#include "Classes/Services/TessaraProductPackage.h"
#include "Classes/Services/TessaraProductPackageBundle.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "host/JvmHost.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

std::string text(const qe::String* value) { return value ? value->getString() : "(null)"; }

// Keeps what arrived under one bridge notification.
class Catch : public qe::Ref {
public:
    // The autorelease pool owns the Catch, so a test never deletes it. The observer holds only a
    // bare pointer to it, so the pool must not be drained while the bridge can still deliver.
    static Catch* on(const std::string& name) {
        auto* c = new Catch();
        c->autorelease();
        TessaraCaller::addObserver(
            c,
            [c](qe::Ref* object) {
                // The payload is read long after the callback has returned, so it is retained here
                // and released in the destructor. A null payload is stored too, so that the size
                // of `objects` still counts arrivals.
                if (object) object->retain();
                c->objects.push_back(object);
                // One delivery off the main thread turns the flag false for good. It starts as
                // true, so it says something only once an object has arrived.
                c->onMainThread = c->onMainThread && qe::MainThreadQueue::isMainThread();
            },
            name);
        return c;
    }
    ~Catch() override {
        for (qe::Ref* o : objects)
            if (o) o->release();
    }
    std::vector<qe::Ref*> objects;
    bool onMainThread = true;
};

class DeskServices : public ::testing::Test {
protected:
    // Created on first use and kept until the process ends, so that SetUp hands the host the same
    // path for each test. Files written by one test are still there for the next.
    static testsupport::TemporaryDirectory& servicesDir() {
        static testsupport::TemporaryDirectory dir;
        return dir;
    }
    void SetUp() override {
        qe::MainThreadQueue::markCurrentThreadAsMain();
        // As the host does it: the library folder found from the loaded library itself.
        ASSERT_EQ(qhost::JvmHost::gameLibraryDirectory(), QUILLORA_LIBRARY_DIR);
        ASSERT_TRUE(
            qhost::JvmHost::start(QUILLORA_HOST_JAVA_DIR, qhost::JvmHost::gameLibraryDirectory(), servicesDir().path()))
            << qhost::JvmHost::lastError();
    }
    void TearDown() override {
        // The pool goes last: the Catch objects live in it, and the observers registered with the
        // bridge point at them.
        FacebookHelper::purgeInstance();
        TessaraCaller::purgeInstance();
        qe::AutoreleasePool::getInstance().drain();
    }
    // Frames run the way the director runs them, until `done` (the desk answers within a second).
    void runFramesUntil(const std::function<bool()>& done) {
        // Twenty seconds is only the limit for a failure; a wait ends as soon as `done` holds. The
        // condition is tested once more after the loop, so an answer from the last round still
        // counts.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            qe::MainThreadQueue::runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(done());
    }
};

TEST_F(DeskServices, TheStoreSellsCoinAndGemPackagesInSeveralSizes) {
    Catch* answer = Catch::on("TessaraCallBack_productPackagesQueryDidComplete");
    TessaraCaller::queryProductPackagesByIdsArray(qe::Array::create());
    EXPECT_TRUE(answer->objects.empty());  // answered later, like the SDK
    runFramesUntil([&] { return !answer->objects.empty(); });
    EXPECT_TRUE(answer->onMainThread);
    auto* packages = qe::as<qe::Array>(answer->objects[0]);
    ASSERT_NE(packages, nullptr);
    // Product id to the distinct quantities on sale. Being a set, it counts a size once: packages
    // of 100, 100 and 500 would give two sizes, not three.
    std::map<std::string, std::set<int>> sizes;
    for (qe::Ref* object : *packages) {
        auto* package = qe::as<TessaraProductPackage>(object);
        ASSERT_NE(package, nullptr);
        SCOPED_TRACE(text(package->getPackageID()));
        EXPECT_FALSE(text(package->getPrice()).empty());
        ASSERT_EQ(package->getProductPackageBundles()->count(), 1u);
        auto* bundle = qe::as<TessaraProductPackageBundle>(package->getProductPackageBundles()->objectAtIndex(0));
        sizes[text(bundle->getProduct()->getProductID())].insert(bundle->getQuantity());
    }
    // Looking up a product that was not sold adds an empty set, so it fails here with size 0.
    // After both lookups the two keys exist in any case, and a total of 2 then means that no third
    // product was sold.
    EXPECT_GE(sizes["Coins"].size(), 3u);
    EXPECT_GE(sizes["Cash"].size(), 3u);
    EXPECT_EQ(sizes.size(), 2u);
}

TEST_F(DeskServices, APurchaseCompletesAndDeliversTheProductFromTheStore) {
    Catch* complete = Catch::on("TessaraCallBack_productPurchaseDidComplete");
    Catch* delivered = Catch::on("TessaraCallBack_productMessageDidReceive");
    TessaraCaller::purchaseWithPackageId("cash_55");
    // Only the delivery is waited for. Finding one completion right afterwards shows that the
    // completion came no later than the frame that brought the product.
    runFramesUntil([&] { return !delivered->objects.empty(); });
    ASSERT_EQ(complete->objects.size(), 1u);
    EXPECT_EQ(text(qe::as<TessaraProductPackage>(complete->objects[0])->getPackageID()), "cash_55");
    auto* message = qe::as<TessaraProductMessage>(delivered->objects[0]);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(text(message->getSource()), "iap");
    EXPECT_EQ(text(message->getProduct()->getProductID()), "Cash");
    EXPECT_EQ(message->getQuantity(), 55);

    Catch* failed = Catch::on("TessaraCallBack_productPurchaseDidFail");
    TessaraCaller::purchaseWithPackageId("no_such_pack");
    runFramesUntil([&] { return !failed->objects.empty(); });
}

TEST_F(DeskServices, AppStateIsKeptInAFile) {
    EXPECT_TRUE(TessaraCaller::appState_setWithName("level", "12", "desk-player"));
    EXPECT_TRUE(TessaraCaller::appState_saveWithOwner("desk-player"));
    EXPECT_EQ(text(TessaraCaller::appState_getWithName("level", "desk-player")), "12");
    EXPECT_TRUE(TessaraCaller::appState_containsName("level", "desk-player"));
    // Read from disk rather than through the bridge, to show that the save reached the file. An
    // entry has the form owner/name=value.
    std::ifstream file(servicesDir().path() + "appstate.properties");
    std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(contents.find("desk-player/level=12"), std::string::npos) << contents;
    EXPECT_EQ(text(qe::as<qe::String>(TessaraCaller::appState_getNamesWithOwner("desk-player")->objectAtIndex(0))),
              "level");
}

TEST_F(DeskServices, TakeoversBannersAndFacebookLoginSucceed) {
    Catch* takeover = Catch::on("TessaraCallBack_takeoverDidLoad");
    Catch* banner = Catch::on("TessaraCallBack_bannerAdDidLoad");
    Catch* login = Catch::on("TessaraCallBack_facebookDidLogin");
    TessaraCaller::loadTakeoverForName("featured", "", nullptr);
    TessaraCaller::loadBannerAdWithName("street", nullptr);
    FacebookHelper::getInstance()->doLogin();
    // The three answers may come in any order, so the wait ends only when each has arrived.
    runFramesUntil([&] { return !takeover->objects.empty() && !banner->objects.empty() && !login->objects.empty(); });
    EXPECT_TRUE(TessaraCaller::hasTakeover("featured"));
    EXPECT_TRUE(TessaraCaller::isFacebookLoggedIn());
    // The user info is filled by this status check, again asynchronously, hence the second wait
    // before `uid` is read.
    FacebookHelper::getInstance()->appStartCheckStatus();
    runFramesUntil([&] { return FacebookHelper::getInstance()->getUserInfo()->count() > 0; });
    auto* uid = qe::as<qe::String>(FacebookHelper::getInstance()->getUserInfo()->objectForKey("uid"));
    EXPECT_EQ(text(uid), "100000000000001");
    EXPECT_TRUE(TessaraCaller::isReady());
    EXPECT_EQ(TessaraCaller::getAppStatus(), 1);
}

TEST_F(DeskServices, CustomerSupportEndsItsTakeoverLikeTheRealSdk) {
    // The game waits for the end of the support takeover: the desk must report it, or every
    // visit to customer support on the desk would sit behind the connecting popup.
    Catch* start = Catch::on("TessaraCallBack_takeoverDidRequestStart");
    Catch* end = Catch::on("TessaraCallBack_takeoverDidRequestEnd");
    TessaraCaller::reportTessaraAppEvent("customersupport");
    runFramesUntil([&] { return !end->objects.empty(); });
    EXPECT_EQ(start->objects.size(), 1u);
    EXPECT_EQ(end->objects.size(), 1u);

    // Other events open no takeover.
    TessaraCaller::reportTessaraAppEvent("lang_setting");
    TessaraCaller::loadBannerAdWithName("probe", nullptr);
    // Registering after the call is early enough, because no frame runs between the two and the
    // answer is handed over by the queue.
    Catch* banner = Catch::on("TessaraCallBack_bannerAdDidLoad");
    runFramesUntil([&] { return !banner->objects.empty(); });  // later than a takeover would come
    EXPECT_EQ(end->objects.size(), 1u);
}

}  // namespace
