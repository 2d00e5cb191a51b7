// HTTP answers to the friends' picture queue: any status, body and request tag handed back to
// the queue. Pictures must only ever land inside "fb_pic/" of the writable directory, failures
// must be retried or given up without blocking the others, and the queue must stay consistent.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Services/FacebookHelper.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MessageBox.h"
#include "engine/base/String.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/FileUtils.h"

namespace {

std::string& scratchRoot() {
    static std::string root;
    return root;
}

void removeScratch() { std::filesystem::remove_all(scratchRoot()); }

qe::Dictionary* job(const std::string& path) {
    qe::Dictionary* d = qe::Dictionary::create();
    // A URL nothing answers: the fuzzer hands the answers back itself.
    d->setObject(qe::String::create("http://127.0.0.1:9/" + path), "pic_url");
    d->setObject(qe::String::create(path), "pic_path");
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/quillora-fuzz-pictures-XXXXXX";
    scratchRoot() = mkdtemp(pattern);
    std::atexit(removeScratch);
    qe::FileUtils::getInstance().setWritablePath(scratchRoot() + "/files/");
    std::filesystem::create_directories(scratchRoot() + "/files");
    qe::MessageBox::setPresenter([](const std::string&, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FacebookHelper::purgeInstance();
    FacebookHelper* helper = FacebookHelper::getInstance();
    qe::Array* queue = helper->getPendingPictures();
    // Three jobs queued without a download started (the queue would send one at once: it is
    // filled directly, as the answers below stand in for the network; no timer is run, so no
    // retry sends one either).
    for (const char* path : {"fb_pic/1_pic.jpg", "fb_pic/2_pic.png", "fb_pic/3_pic"}) queue->addObject(job(path));

    size_t at = 0;
    auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    for (int answer = 0; answer < 8 && at < size; ++answer) {
        qe::HttpRequest* request = qe::HttpRequest::create();
        const uint8_t tagLength = next() % 48;
        std::string tag;
        for (uint8_t i = 0; i < tagLength && at < size; ++i) tag += static_cast<char>(next());
        if (tag.empty() && queue->count() > 0)
            tag = static_cast<qe::String*>(qe::as<qe::Dictionary>(queue->objectAtIndex(0))->objectForKey("pic_path"))
                      ->getString();
        request->setTag(tag);
        qe::HttpResponse* response = qe::HttpResponse::create(request);
        response->setSucceed(next() % 2 == 0);
        response->setResponseCode(static_cast<long>(next()) * 4);
        const size_t bodyLength = std::min<size_t>(next(), size - at);
        response->setResponseData(std::vector<char>(data + at, data + at + bodyLength));
        at += bodyLength;
        auto* head =
            queue->count() > 0 ? qe::as<qe::Dictionary>(queue->objectAtIndex(next() % queue->count())) : nullptr;
        helper->takePictureAnswer(head, response);
        if (queue->count() > 3) std::abort();
    }
    // Nothing was written outside fb_pic/.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratchRoot() + "/files")) {
        const std::string relative = std::filesystem::relative(entry.path(), scratchRoot() + "/files").string();
        if (relative != "fb_pic" && !FacebookHelper::isProfilePicPath(relative)) std::abort();
    }
    std::filesystem::remove_all(scratchRoot() + "/files/fb_pic");
    FacebookHelper::purgeInstance();
    qe::AutoreleasePool::getInstance().drain();
    return 0;
}
