#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace qe {

class HttpRequest;

// HTTP GET through libcurl on a worker thread, one request at a time in the order sent. Answers
// are handed to each request's callback on the main thread through qe::MainThreadQueue, so game
// code never runs beside the main thread; the request is retained until its answer is delivered.
// Only http and https URLs are fetched (redirects included): URLs come from the network and must
// not reach local files or other protocols.
class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops the worker after the request in progress; requests not started are dropped unanswered.
    static void destroyInstance();

    // Main thread.
    void send(HttpRequest* request);

    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    // The longest a whole transfer may take.
    void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }
    int getTimeoutForRead() const { return readTimeout_; }
    // A bigger body fails the request instead of filling memory.
    void setMaxResponseSize(size_t bytes) { maxResponseSize_ = bytes; }
    size_t getMaxResponseSize() const { return maxResponseSize_; }

private:
    struct Job {
        HttpRequest* request = nullptr;
        std::string url;
        int connectTimeout = 0;
        int readTimeout = 0;
        size_t maxResponseSize = 0;
    };

    HttpClient();
    ~HttpClient();
    void workerLoop();
    static void perform(const Job& job);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
    int connectTimeout_ = 10;
    int readTimeout_ = 30;
    size_t maxResponseSize_ = 16 * 1024 * 1024;
};

}  // namespace qe
