/*
 * Fetches URLs on one worker thread and brings the outcomes back to the main thread. send() queues
 * a copied job, workerLoop() takes the jobs in order, perform() runs the transfer, and deliver()
 * is posted to build the response and call the callback. The mutex guards the queue and the stop
 * flag; the settings are read in send() and travel inside the job. The reference taken in send()
 * is given back in deliver(), or in the destructor for a job that never started.
 */
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace qe {

namespace {

HttpClient* instance = nullptr;

struct Outcome {
    bool succeed = false;
    long code = 0;
    std::vector<char> body;
    std::string error;
};

struct Sink {
    std::vector<char>* body;
    size_t limit;
    bool overflow = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    // Checked before the copy, so the body never grows past the limit, even by part of a block.
    if (sink->body->size() + bytes > sink->limit) {
        sink->overflow = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->insert(sink->body->end(), data, data + bytes);
    return bytes;
}

// The response holds its own reference to the request, so the release at the end gives back only
// the one from send().
void deliver(HttpRequest* request, Outcome outcome) {
    HttpResponse* response = HttpResponse::create(request);
    response->setSucceed(outcome.succeed);
    response->setResponseCode(outcome.code);
    response->setResponseData(std::move(outcome.body));
    response->setErrorBuffer(outcome.error);
    if (request->getResponseCallback()) request->getResponseCallback()(response);
    request->release();
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!instance) instance = new HttpClient();
    return instance;
}

void HttpClient::destroyInstance() {
    delete instance;
    instance = nullptr;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Started last, in the constructor's body, when every member the loop reads is initialised and
    // curl is set up.
    worker_ = std::thread(&HttpClient::workerLoop, this);
}

// The flag is set under the lock, so the worker cannot miss it between testing its condition and
// going to sleep. The join waits for a running transfer, which can last as long as its timeouts
// allow.
HttpClient::~HttpClient() {
    std::deque<Job> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    wake_.notify_all();
    worker_.join();
    for (Job& job : dropped) job.request->release();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The URL and limits are copied here, so changing a setting later affects only requests
        // sent after it.
        jobs_.push_back(Job{request, request->getUrl(), connectTimeout_, readTimeout_, maxResponseSize_});
    }
    wake_.notify_one();
}

void HttpClient::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping is tested before the queue, so waiting jobs are not begun during shutdown.
            if (stopping_) return;
            job = jobs_.front();
            jobs_.pop_front();
        }
        perform(job);
    }
}

// Runs on the worker: touches no engine object, only the copied job and curl.
void HttpClient::perform(const Job& job) {
    Outcome outcome;
    CURL* curl = curl_easy_init();
    if (!curl) {
        outcome.error = "could not start a transfer";
    } else {
        char errorBuffer[CURL_ERROR_SIZE] = {0};
        Sink sink{&outcome.body, job.maxResponseSize};
        curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        // Keeps curl from using signals for its timeouts, which do not go well with threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeout));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(job.readTimeout));
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "Quillora");
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        const CURLcode result = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.code);
        // Tested before `result`, because the refused write also makes curl report an error, and
        // the size message says more.
        if (sink.overflow) {
            outcome.error = "response larger than " + std::to_string(job.maxResponseSize) + " bytes";
            outcome.body.clear();
        } else if (result != CURLE_OK) {
            const bool noConnection = result == CURLE_COULDNT_CONNECT || result == CURLE_COULDNT_RESOLVE_HOST ||
                                      result == CURLE_COULDNT_RESOLVE_PROXY;
            outcome.error = std::string(noConnection ? "no connection: " : "transfer failed: ") +
                            (errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
            outcome.body.clear();
        } else if (outcome.code < 200 || outcome.code > 299) {
            // An error status keeps its body, unlike the two failures above, so the callback can
            // still read what the server said.
            outcome.error = "HTTP status " + std::to_string(outcome.code);
        } else {
            outcome.succeed = true;
        }
        curl_easy_cleanup(curl);
    }
    HttpRequest* request = job.request;
    // `mutable` lets the lambda move the body out instead of copying it.
    MainThreadQueue::post([request, outcome = std::move(outcome)]() mutable { deliver(request, std::move(outcome)); });
}

}  // namespace qe
