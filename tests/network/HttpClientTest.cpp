/*
 * Runs the HTTP client against a loopback server that serves the files of a temporary directory.
 * get() sends a request whose callback copies the response into the fixture's list of answers.
 * That list stays empty until the test's own thread, marked as the main thread in SetUp(), runs
 * the main-thread queue, so a test sends first, then waits, then reads. Answers are picked by
 * index, which relies on their arriving in the order in which the requests were sent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TemporaryDirectory.h"

using namespace qe;

namespace {

// Copies of what the tests check, so nothing has to keep the response alive after its callback.
// The code starts at -1 because 0 is a real result: a transfer that got no HTTP answer.
struct Answer {
    std::string tag;
    bool succeed = false;
    long code = -1;
    std::string body;
    std::string error;
    bool onMainThread = false;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadQueue::markCurrentThreadAsMain();
        ASSERT_TRUE(files.writeFile("hello.txt", "hello, world"));
        ASSERT_TRUE(server.isRunning());
    }
    void TearDown() override {
        // The client is a shared instance, so the limit of 1000 bytes that one test sets would
        // otherwise apply to the tests after it.
        HttpClient::getInstance()->setMaxResponseSize(16 * 1024 * 1024);
        AutoreleasePool::getInstance().drain();
    }

    void get(const std::string& url, const std::string& tag) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setTag(tag);
        request->setResponseCallback([this](HttpResponse* response) {
            Answer answer;
            answer.tag = response->getHttpRequest()->getTag();
            answer.succeed = response->isSucceed();
            answer.code = response->getResponseCode();
            answer.body.assign(response->getResponseData().begin(), response->getResponseData().end());
            answer.error = response->getErrorBuffer();
            answer.onMainThread = MainThreadQueue::isMainThread();
            answers.push_back(answer);
        });
        HttpClient::getInstance()->send(request);
    }

    // Runs the main-thread queue the way the director does each frame until `count` answers came.
    void waitForAnswers(size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The deadline only bounds a hang; the loop ends as soon as enough answers are in. The
        // check after it fails on a timeout and also when one run of the queue delivers more
        // answers than asked for.
        while (answers.size() < count && std::chrono::steady_clock::now() < deadline) {
            MainThreadQueue::runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(answers.size(), count);
    }

    testsupport::TemporaryDirectory files;
    // Must stay declared after the directory: its initializer reads the directory's path, and the
    // reverse order of destruction ends the server before the directory goes.
    testsupport::LoopbackHttpServer server{files.path()};
    std::vector<Answer> answers;
};

TEST_F(HttpClientTest, AServedFileArrivesOnTheMainThreadWithItsTag) {
    get(server.urlFor("hello.txt"), "greeting");
    // Nothing is delivered beside the main thread: only running the queue hands the answer over.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(answers.empty());
    waitForAnswers(1);
    EXPECT_EQ(answers[0].tag, "greeting");
    EXPECT_TRUE(answers[0].succeed);
    EXPECT_EQ(answers[0].code, 200);
    EXPECT_EQ(answers[0].body, "hello, world");
    EXPECT_TRUE(answers[0].onMainThread);
}

TEST_F(HttpClientTest, FailuresSayWhy) {
    // Code 0 stands for a request that never got an HTTP answer, while the 404 did get one and may
    // carry a body, so the empty body is checked for code 0 alone. Only the start of the error is
    // fixed, as the rest may vary.
    struct Case {
        std::string url;
        long code;
        std::string errorStart;
    } cases[] = {
        {server.urlFor("missing.png"), 404, "HTTP status 404"},
        {"http://127.0.0.1:" + std::to_string(testsupport::LoopbackHttpServer::closedPort()) + "/x", 0,
         "no connection: "},
        // Network-given URLs must never read local files.
        {"file:///etc/hostname", 0, "transfer failed: "},
        {"not a url", 0, "transfer failed: "},
    };
    for (const Case& c : cases) get(c.url, c.url);
    waitForAnswers(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].url);
        EXPECT_EQ(answers[i].tag, cases[i].url);
        EXPECT_FALSE(answers[i].succeed);
        EXPECT_EQ(answers[i].code, cases[i].code);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means "begins with".
        EXPECT_EQ(answers[i].error.rfind(cases[i].errorStart, 0), 0u) << answers[i].error;
        if (cases[i].code == 0) {
            EXPECT_TRUE(answers[i].body.empty());
        }
    }
}

TEST_F(HttpClientTest, ABodyOverTheLimitFailsInsteadOfFillingMemory) {
    ASSERT_TRUE(files.writeFile("big.bin", std::string(4096, 'x')));
    // The limit lies between the two files: 4096 bytes are refused, the 12 bytes of "hello, world"
    // pass. Sending the small file second shows that the refusal does not stop the requests behind
    // it.
    HttpClient::getInstance()->setMaxResponseSize(1000);
    get(server.urlFor("big.bin"), "big");
    get(server.urlFor("hello.txt"), "small");
    waitForAnswers(2);
    EXPECT_FALSE(answers[0].succeed);
    EXPECT_TRUE(answers[0].body.empty());
    EXPECT_EQ(answers[0].error, "response larger than 1000 bytes");
    EXPECT_TRUE(answers[1].succeed);
}

TEST_F(HttpClientTest, AnswersComeInTheOrderSentAndReleaseTheirRequests) {
    HttpRequest* kept = HttpRequest::create();
    kept->retain();
    // Drops the pool's reference from create(), leaving only the one retained above. Without this
    // the count of 2 checked below would be off by one.
    AutoreleasePool::getInstance().drain();
    kept->setUrl(server.urlFor("hello.txt"));
    kept->setTag("kept");
    HttpClient::getInstance()->send(kept);
    for (int i = 0; i < 3; ++i) get(server.urlFor("hello.txt"), std::to_string(i));
    EXPECT_EQ(kept->getReferenceCount(), 2u);  // ours and the client's
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // waitForAnswers() would not do here: the kept request has no callback and adds no answer, so
    // its end shows only in its reference count, which needs the pool drained in each round.
    while ((answers.size() < 3 || kept->getReferenceCount() > 1) && std::chrono::steady_clock::now() < deadline) {
        MainThreadQueue::runPending();
        AutoreleasePool::getInstance().drain();  // the delivered response held the request too
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(answers.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(answers[i].tag, std::to_string(i));
    EXPECT_EQ(kept->getReferenceCount(), 1u);  // a request without a callback is released too
    kept->release();
}

}  // namespace
