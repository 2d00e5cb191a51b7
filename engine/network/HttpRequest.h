#pragma once
#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace qe {

class HttpResponse;

// One HTTP GET for qe::HttpClient: the URL, a tag the answer carries back (what the caller needs
// to recognise it) and the handler that receives the answer on the main thread.
class HttpRequest : public Ref {
public:
    using ResponseCallback = std::function<void(HttpResponse* response)>;

    static HttpRequest* create();

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return callback_; }

private:
    HttpRequest() = default;
    std::string url_;
    std::string tag_;
    ResponseCallback callback_;
};

}  // namespace qe
