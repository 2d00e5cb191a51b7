/*
 * Tests the Facebook helper over the SDK double and a small local HTTP server that hands out the
 * pictures. A test delivers an API answer whose apiTag says which request it belongs to; the
 * helper stores the data, posts a notification and queues picture downloads that run one at a
 * time. Results return through the main thread queue, so a test has to pump that queue to see
 * them. Waits between retries follow the scheduler instead, which moves here only when a test
 * updates it. The fixture records the notifications and the uid of each picture announced.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Classes/Services/FacebookHelper.h"
#include "Classes/Services/TessaraNotifications.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Scheduler.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

// Turns a JSON text into a JSON string by escaping quotes and backslashes, so {"a":1} becomes
// "{\"a\":1}". Used once for every layer of nesting.
std::string quoted(const std::string& json) {
    std::string out = "\"";
    for (char c : json) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The JSON of a FacebookResponseMessage answering request `apiTag` with `response`.
std::string answer(int apiTag, const std::string& response) {
    // The tag sits two strings deep. For tag 0 the inner text is {"cargo":"{\"apiTag\":0}"}, and
    // the return line quotes that whole text again as the value of "super". The response is quoted
    // once.
    const std::string generic = "{\"cargo\":" + quoted("{\"apiTag\":" + std::to_string(apiTag) + "}") + "}";
    return "{\"response\":" + quoted(response) + ",\"super\":" + quoted(generic) + "}";
}

// The id comes under the key "anon", because the query asks for substr(uid,...) and not for a
// plain column. The helper's own dictionaries hold it as "uid". Values are not escaped here, so
// they must be free of quotes and backslashes.
std::string friendRow(const std::string& uid, const std::string& name, const std::string& url) {
    return "{\"anon\":\"" + uid + "\",\"name\":\"" + name + "\",\"pic_square\":\"" + url + "\"}";
}

// Gives an empty text for a file that cannot be opened, so a missing picture fails the comparison
// instead of stopping the run.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Accepts a null dictionary and a missing value and returns "(null)" for both, which keeps the
// comparisons short and their failures readable.
std::string text(qe::Dictionary* d, const char* key) {
    auto* s = d ? qe::as<qe::String>(d->objectForKey(key)) : nullptr;
    return s ? s->getString() : "(null)";
}

// Gives each test a new helper, a served folder and a separate writable folder. posted lists the
// watched notifications in order, and pictures the uid carried by those that bring an object.
class FacebookHelperTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ASSERT_TRUE(server.isRunning());
        // The writable path is set before the helper is created, so that a new helper finds this
        // test's folder from the start.
        qe::FileUtils::getInstance().setWritablePath(writable.path());
        FacebookHelper::purgeInstance();
        helper = FacebookHelper::getInstance();
        for (const char* name : {"RECEIVE_FB_FRIEND_LIST_NOTIFICATION", "RECEIVE_FB_USER_ID_NOTIFICATION",
                                 "RECEIVE_FB_USER_APPREQUEST_NOTIFICATION", "FB_UPLOAD_IMG_SUCCESS_NOTIFICATION",
                                 "RECEIVE_PROFILE_PIC_NOTIFICATION"}) {
            const std::string notification = name;
            qe::NotificationCenter::getInstance()->addObserver(
                observer,
                [this, notification](qe::Ref* object) {
                    // A notification without an object, such as the friend list's, is noted by
                    // name alone. The object of a picture notification is its job, from which the
                    // uid is read.
                    posted.push_back(notification);
                    if (object) pictures.push_back(text(qe::as<qe::Dictionary>(object), "uid"));
                },
                notification);
        }
    }
    void TearDown() override {
        // The observers go first because their callbacks write into this fixture. Then the
        // download in flight may finish, and after that the helper can be dropped.
        qe::NotificationCenter::getInstance()->removeAllObservers(observer);
        drainDownloads();
        FacebookHelper::purgeInstance();
        ServicesTest::TearDown();
    }

    void deliver(int apiTag, const std::string& response) {
        sdkdouble::callBack("nativeOnFacebookApiResponse", answer(apiTag, response).c_str());
    }

    // Frames run (answers handed to the main thread) until `done` or a generous deadline.
    template <class Done>
    void runFramesUntil(Done done) {
        // A steady clock is not moved by changes to the system time. If done() is still false
        // after 20 seconds the loop ends and the expectation below fails, so a lost answer cannot
        // hang the run. done() is called repeatedly and must have no side effects.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            qe::MainThreadQueue::runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(done());
    }
    void runFramesUntilPictures(size_t count) {
        runFramesUntil([&] { return pictures.size() >= count; });
    }
    // Lets a download still in flight finish before the helper is dropped.
    void drainDownloads() {
        // Waits at most 200 times 5 ms, about one second, and does not fail if the download is
        // still going.
        for (int i = 0; i < 200 && helper->isDownloadingPicture(); ++i) {
            qe::MainThreadQueue::runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The folder and name that the helper is expected to write to, for instance fb_pic/101_pic.jpg
    // for uid 101.
    std::string pictureFile(const std::string& name) const { return writable.path() + "fb_pic/" + name; }

    testsupport::TemporaryDirectory served;
    testsupport::TemporaryDirectory writable;
    // Declared after the folder it serves, because members are built in this order and destroyed
    // in reverse: the path exists before the server starts, and the server stops before the folder
    // goes.
    testsupport::LoopbackHttpServer server{served.path()};
    FacebookHelper* helper = nullptr;
    NotificationRecorder* observer = NotificationRecorder::create();
    std::vector<std::string> posted;
    std::vector<std::string> pictures;
};

// Compares the complete call text: path, permissions, parameters, tag and final flag. The tags
// matter most, since answers are told apart by them: 0 for friends, 1 for the user, 2 for app
// requests and 3 for an upload.
TEST_F(FacebookHelperTest, RequestsCarryTheirGraphPathParametersAndTag) {
    struct Case {
        std::function<void()> request;
        std::string expected;
    } cases[] = {
        {[this] { helper->facebookFriendListFQLRequest(); },
         "tessara_facebookExecuteApi(/fql|[]|{\"BUNDLE_FIELDS\":[{\"key\":\"q\",\"value\":\"select "
         "substr(uid,0,strlen(uid)), name, is_app_user, pic_square from user where uid in (select uid2 from friend "
         "where uid1=me()) and is_app_user=1\"}],\"BUNDLE_BINARY\":[]}|{\"apiTag\":0}|0)"},
        {[this] { helper->facebookUserIDFQLRequest(); },
         "tessara_facebookExecuteApi(/fql|[]|{\"BUNDLE_FIELDS\":[{\"key\":\"q\",\"value\":\"select "
         "substr(uid,0,strlen(uid)),name, pic_square from user where uid=me()\"}],\"BUNDLE_BINARY\":[]}|"
         "{\"apiTag\":1}|0)"},
        {[this] { helper->facebookAppRequestGraphAPI(); },
         "tessara_facebookExecuteApi(me/apprequests|[]|{\"BUNDLE_FIELDS\":[{\"key\":\"fields\",\"value\":"
         "\"from,application,message,created_time,to,data,id\"},{\"key\":\"limit\",\"value\":\"30\"}],"
         "\"BUNDLE_BINARY\":[]}|{\"apiTag\":2}|0)"},
        {[this] { helper->facebookUploadImage(reinterpret_cast<const unsigned char*>("PNG"), 3, "My cover"); },
         "tessara_facebookExecuteApi(me/photos|[\"publish_stream\",\"publish_actions\"]|{\"BUNDLE_FIELDS\":["
         "{\"key\":\"caption\",\"value\":\"My cover\"}],\"BUNDLE_BINARY\":[{\"key\":\"photo\",\"value\":\"UE5H\"}]}|"
         "{\"apiTag\":3}|1)"},
        {[this] { helper->facebookUploadImage(reinterpret_cast<const unsigned char*>("PNG"), 3, nullptr); },
         "tessara_facebookExecuteApi(me/photos|[\"publish_stream\",\"publish_actions\"]|{\"BUNDLE_FIELDS\":[],"
         "\"BUNDLE_BINARY\":[{\"key\":\"photo\",\"value\":\"UE5H\"}]}|{\"apiTag\":3}|1)"},
        {[this] { helper->doLogin(); }, "tessara_facebookLoginWithReadPermissions()"},
        {[this] { helper->appStartCheckStatus(); }, "tessara_isFacebookLoggedIn()"},
    };
    for (const Case& c : cases) {
        c.request();
        EXPECT_EQ(sdkdouble::takeCalls(), c.expected);
    }
    // Once the SDK reports a login, the same status check goes on to ask for the user's own data,
    // seen here by its tag 1. In the table above it stopped after the question.
    sdkdouble::answer("tessara_isFacebookLoggedIn", "true");
    helper->appStartCheckStatus();
    EXPECT_NE(sdkdouble::takeCalls().find("{\"apiTag\":1}"), std::string::npos);
}

TEST_F(FacebookHelperTest, TwoFriendsQueueTwoPicturesAfterOneListNotification) {
    served.writeFile("mia.jpg", "mia-picture");
    served.writeFile("zoe.png", "zoe-picture");
    deliver(0, "{\"data\":[" + friendRow("101", "Mia", server.urlFor("mia.jpg")) + "," +
                   friendRow("102", "Zoe", server.urlFor("zoe.png")) + "]}");
    // No frames have run yet, so the list is announced before any picture arrives.
    ASSERT_EQ(posted, std::vector<std::string>{"RECEIVE_FB_FRIEND_LIST_NOTIFICATION"});
    ASSERT_EQ(helper->getFriendList()->count(), 2u);
    auto* zoe = qe::as<qe::Dictionary>(helper->getFriendList()->objectAtIndex(1));
    EXPECT_EQ(text(zoe, "uid"), "102");
    EXPECT_EQ(text(zoe, "name"), "Zoe");
    // The extension is taken from the picture's address and used again in the file name, so
    // zoe.png is saved as 102_pic.png.
    EXPECT_EQ(text(zoe, "pic_ext"), ".png");
    EXPECT_EQ(text(zoe, "pic_path"), "fb_pic/102_pic.png");
    EXPECT_EQ(text(zoe, "pic_url"), server.urlFor("zoe.png"));
    // Neither job has left the queue yet, as no result has been handed to the helper.
    EXPECT_EQ(helper->getPendingPictures()->count(), 2u);

    runFramesUntilPictures(2);
    // The pictures arrive in the order of the friend list.
    EXPECT_EQ(pictures, (std::vector<std::string>{"101", "102"}));
    EXPECT_EQ(readFile(pictureFile("101_pic.jpg")), "mia-picture");
    EXPECT_EQ(readFile(pictureFile("102_pic.png")), "zoe-picture");
    EXPECT_TRUE(helper->getPendingPictures()->empty());
}

TEST_F(FacebookHelperTest, APictureAlreadyOnDiskIsNotDownloadedAgain) {
    // Put in place before the answer arrives, under the very name the helper works out for uid 7.
    writable.writeFile("fb_pic/7_pic.jpg", "kept");
    served.writeFile("me.jpg", "new");
    deliver(1, "{\"data\":[" + friendRow("7", "Me", server.urlFor("me.jpg")) + "]}");
    EXPECT_EQ(posted, std::vector<std::string>{"RECEIVE_FB_USER_ID_NOTIFICATION"});
    EXPECT_EQ(text(helper->getUserInfo(), "uid"), "7");
    EXPECT_EQ(text(helper->getUserInfo(), "pic_path"), "fb_pic/7_pic.jpg");
    EXPECT_TRUE(helper->getPendingPictures()->empty());
    EXPECT_EQ(helper->getReferenceCount(), 1u);  // no request holds it: nothing was sent
    // The server offers "new", so finding "kept" shows that the file was not overwritten.
    EXPECT_EQ(readFile(pictureFile("7_pic.jpg")), "kept");
}

// Logs out while the first of two pictures is on its way. That transfer runs to its end and saves
// its file, the second is not started, and nothing is announced for either.
TEST_F(FacebookHelperTest, ALogoutDuringADownloadKeepsTheFileButPostsNothing) {
    served.writeFile("a.jpg", "a-picture");
    served.writeFile("b.jpg", "b-picture");
    deliver(2, R"({"data":[{"id":"r1"}]})");
    deliver(0, "{\"data\":[" + friendRow("1", "A", server.urlFor("a.jpg")) + "," +
                   friendRow("2", "B", server.urlFor("b.jpg")) + "]}");
    sdkdouble::callBack("nativeOnFacebookLogout", nullptr);
    EXPECT_TRUE(helper->getPendingPictures()->empty());
    EXPECT_TRUE(helper->getFriendList()->empty());
    EXPECT_EQ(helper->getUserInfo()->count(), 0u);
    EXPECT_EQ(helper->getAppRequestList()->count(), 1u);  // app requests survive a logout

    // A running download holds a reference to the helper, so a count of 1 means that it has ended.
    // No notification could be waited for instead, since none is expected.
    runFramesUntil([&] { return helper->getReferenceCount() == 1; });  // the download has finished
    EXPECT_EQ(readFile(pictureFile("1_pic.jpg")), "a-picture");
    EXPECT_FALSE(std::filesystem::exists(pictureFile("2_pic.jpg")));
    EXPECT_TRUE(pictures.empty());

    // A new session's job is not mistaken for the one that outlived the logout.
    served.writeFile("c.jpg", "c-picture");
    // Had the old job still counted as the current one, this new picture would be held up or
    // wrongly matched.
    deliver(1, "{\"data\":[" + friendRow("3", "C", server.urlFor("c.jpg")) + "]}");
    runFramesUntilPictures(1);
    EXPECT_EQ(pictures, std::vector<std::string>{"3"});
}

TEST_F(FacebookHelperTest, APictureThatNeverDownloadsBlocksNoOther) {
    // The first friend's picture is missing on the server, another points at a closed port: both
    // fail and go to the back of the queue while the working ones arrive.
    served.writeFile("b.jpg", "b-picture");
    served.writeFile("c.jpg", "c-picture");
    // Nothing listens on this port, so the connection itself fails, unlike the first picture, for
    // which the server answers that it has no such file.
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(testsupport::LoopbackHttpServer::closedPort()) + "/d.jpg";
    deliver(0, "{\"data\":[" + friendRow("1", "A", server.urlFor("missing.jpg")) + "," +
                   friendRow("2", "B", server.urlFor("b.jpg")) + "," + friendRow("4", "D", refused) + "," +
                   friendRow("3", "C", server.urlFor("c.jpg")) + "]}");
    runFramesUntilPictures(2);
    // The order 1, 2, 4, 3 in the list becomes 2, 3 here: each failure steps aside and the next
    // job gets its turn.
    EXPECT_EQ(pictures, (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(readFile(pictureFile("3_pic.jpg")), "c-picture");
    // The two failed jobs now wait for the scheduler, and pumping the main thread queue does not
    // move it, so the counts below stay at one.
    runFramesUntil([&] { return !helper->isDownloadingPicture(); });  // nothing left to try now
    ASSERT_EQ(helper->getPendingPictures()->count(), 2u) << "the failed ones wait at the back";
    for (qe::Ref* job : *helper->getPendingPictures())
        EXPECT_EQ(helper->getPictureFailures(qe::as<qe::Dictionary>(job)), 1);
}

TEST_F(FacebookHelperTest, AFailingPictureIsRetriedLaterEachTimeThenGivenUp) {
    deliver(0, "{\"data\":[" + friendRow("5", "Late", server.urlFor("late.jpg")) + "]}");
    qe::Scheduler& scheduler = qe::Scheduler::getInstance();
    auto* job = qe::as<qe::Dictionary>(helper->getPendingPictures()->objectAtIndex(0));
    ASSERT_NE(job, nullptr);
    // The job leaves the helper's queue when it is given up, and the test goes on asking about it
    // after that.
    job->retain();
    runFramesUntil([&] { return helper->getPictureFailures(job) == 1; });
    // The wait after each failure doubles; the last failure gives the picture up.
    const float delays[] = {FacebookHelper::kFirstRetryDelay, FacebookHelper::kFirstRetryDelay * 2,
                            FacebookHelper::kFirstRetryDelay * 4};
    for (int failures = 1; failures < FacebookHelper::kPictureTries; ++failures) {
        SCOPED_TRACE("after " + std::to_string(failures) + " failures");
        runFramesUntil([&] { return !helper->isDownloadingPicture(); });
        // Stops half a second short of the delay, then adds one second. After the second failure,
        // with a first delay d, that makes 2d - 0.5 and then 2d + 0.5, one on either side of the
        // limit of 2d.
        scheduler.update(delays[failures - 1] - 0.5f);
        EXPECT_FALSE(helper->isDownloadingPicture()) << "not tried again before its delay";
        scheduler.update(1.0f);
        EXPECT_TRUE(helper->isDownloadingPicture()) << "tried again once the delay is over";
        // After the last failure the count is cleared and the job removed, so waiting for the
        // count alone would run into the deadline. The second condition ends the wait in that
        // round.
        runFramesUntil([&] {
            return helper->getPictureFailures(job) == failures + 1 ||
                   !helper->getPendingPictures()->containsObject(job);
        });
    }
    EXPECT_FALSE(helper->getPendingPictures()->containsObject(job)) << "given up";
    // The count is forgotten along with the job, which is what lets the same picture start afresh
    // below.
    EXPECT_EQ(helper->getPictureFailures(job), 0);
    EXPECT_TRUE(pictures.empty());
    job->release();

    // Queued again later (a new friend list), it gets its tries afresh, and succeeds.
    served.writeFile("late.jpg", "finally");
    deliver(0, "{\"data\":[" + friendRow("5", "Late", server.urlFor("late.jpg")) + "]}");
    runFramesUntilPictures(1);
    EXPECT_EQ(readFile(pictureFile("5_pic.jpg")), "finally");
}

TEST_F(FacebookHelperTest, ARetriedPictureThatArrivesIsAnnouncedOnce) {
    deliver(0, "{\"data\":[" + friendRow("6", "Slow", server.urlFor("slow.jpg")) + "]}");
    auto* job = qe::as<qe::Dictionary>(helper->getPendingPictures()->objectAtIndex(0));
    // Waits for the failure to be counted and for the download to be over as well, so that the
    // file written next can be found only by the retry.
    runFramesUntil([&] { return helper->getPictureFailures(job) == 1 && !helper->isDownloadingPicture(); });
    served.writeFile("slow.jpg", "at-last");
    qe::Scheduler::getInstance().update(FacebookHelper::kFirstRetryDelay + 0.1f);
    runFramesUntilPictures(1);
    EXPECT_EQ(pictures, std::vector<std::string>{"6"});
    EXPECT_TRUE(helper->getPendingPictures()->empty());
    // Moves the scheduler well past the retry waits. A timer left over from the first failure
    // would fire here and announce the picture a second time.
    qe::Scheduler::getInstance().update(FacebookHelper::kFirstRetryDelay * 8);
    drainDownloads();
    EXPECT_EQ(pictures.size(), 1u);
}

// Checks how file names are made from an id and an extension that come from outside, then checks
// on the disk that nothing lands elsewhere.
TEST_F(FacebookHelperTest, UnsafeIdsAndExtensionsStayInsideThePictureFolder) {
    // In an id, dots and slashes become underscores: "../../etc/passwd" turns into
    // ______etc_passwd. Extensions are put in lower case and cut at a question mark, and unknown
    // ones are dropped whole, so ".png/../../x" leaves no suffix at all. Ids are cut to 64
    // characters.
    struct Case {
        std::string uid, ext, expected;
    } cases[] = {
        {"123", ".jpg", "fb_pic/123_pic.jpg"},
        {"123", ".JPEG", "fb_pic/123_pic.jpeg"},
        {"../../etc/passwd", ".png", "fb_pic/______etc_passwd_pic.png"},
        {"a/b\\c", ".gif", "fb_pic/a_b_c_pic.gif"},
        {"", ".jpg", "fb_pic/_pic.jpg"},
        {"9", "/../../x.sh", "fb_pic/9_pic"},
        {"9", ".jpg?size=50", "fb_pic/9_pic.jpg"},
        {"9", ".sh", "fb_pic/9_pic"},
        {"9", ".png/../../x", "fb_pic/9_pic"},
        {std::string(500, '7'), ".jpg", "fb_pic/" + std::string(64, '7') + "_pic.jpg"},
    };
    for (const Case& c : cases) {
        const std::string path = FacebookHelper::getProfilePicRelativePathByID(c.uid, c.ext);
        EXPECT_EQ(path, c.expected) << c.uid << " " << c.ext;
        // The check for valid paths must accept whatever the builder produces, or the helper would
        // refuse its own files.
        EXPECT_TRUE(FacebookHelper::isProfilePicPath(path)) << path;
    }
    EXPECT_EQ(FacebookHelper::getPictureExtension("http://cdn/x/pic.JPG"), ".jpg");
    EXPECT_EQ(FacebookHelper::getPictureExtension("http://cdn/x/pic"), "");  // the host's dot is no suffix
    EXPECT_EQ(FacebookHelper::getPictureExtension("nodot"), "");

    // A hostile answer, and a hand-made job pointing outside, write nothing outside fb_pic/.
    served.writeFile("evil.png", "evil");
    deliver(0, "{\"data\":[" + friendRow("../../escape", "E", server.urlFor("evil.png")) + "]}");
    qe::Dictionary* job = qe::Dictionary::create();
    job->setObject(qe::String::create(server.urlFor("evil.png")), "pic_url");
    // This job skips the path builder and so tests the check made when a job is handed in
    // directly.
    job->setObject(qe::String::create("fb_pic/../../outside.png"), "pic_path");
    helper->getProfilePicture(job);
    runFramesUntilPictures(1);
    drainDownloads();
    std::vector<std::string> written;
    for (auto& entry : std::filesystem::recursive_directory_iterator(writable.path()))
        written.push_back(std::filesystem::relative(entry.path(), writable.path()).string());
    // The folder is listed before its content and holds a single file, so the order is certain.
    // The hand-made job has added nothing.
    EXPECT_EQ(written, (std::vector<std::string>{"fb_pic", "fb_pic/______escape_pic.png"}));
    EXPECT_FALSE(std::filesystem::exists(served.path() + "../outside.png"));
}

// Separates answers that count from those that do not. Two app request answers and one upload are
// announced; the four that follow leave no notification.
TEST_F(FacebookHelperTest, OtherAnswersAreAnnouncedOrIgnored) {
    deliver(2, R"({"data":[{"id":"r1"},{"id":"r2"}]})");
    // Here "data" is an object and not a list. The answer is still announced, but the two requests
    // stored before are kept.
    deliver(2, R"({"data":{"id":"not a list"}})");
    EXPECT_EQ(helper->getAppRequestList()->count(), 2u);
    deliver(3, R"({"id":"photo-1"})");
    // Not ours: no apiTag, or not a Facebook answer at all.
    sdkdouble::callBack("nativeOnFacebookApiResponse", R"({"response":"{\"data\":[]}"})");
    sdkdouble::callBack("nativeOnFacebookApiResponse", "garbage");
    // Carries a plain string where the listener expects an answer message, so it must be passed
    // over.
    TessaraCaller::postNotification(TESSARA_FACEBOOK_API_RESPONSE_NOTIFICATION, qe::String::create("x"));
    sdkdouble::callBack("nativeOnFacebookApiFail", "{}");
    EXPECT_EQ(posted, (std::vector<std::string>{"RECEIVE_FB_USER_APPREQUEST_NOTIFICATION",
                                                "RECEIVE_FB_USER_APPREQUEST_NOTIFICATION",
                                                "FB_UPLOAD_IMG_SUCCESS_NOTIFICATION"}));
}

}  // namespace
