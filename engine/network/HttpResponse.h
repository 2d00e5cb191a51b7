#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace qe {

class HttpRequest;

// The answer to an HttpRequest, handed to its callback on the main thread. It succeeded when the
// transfer completed with an HTTP status of 200 to 299; otherwise getErrorBuffer() says why
// (no connection, timeout, an error status, a body over the size limit).
class HttpResponse : public Ref {
public:
    static HttpResponse* create(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    bool isSucceed() const { return succeed_; }
    // The HTTP status, or 0 when no answer arrived at all.
    long getResponseCode() const { return responseCode_; }
    const std::vector<char>& getResponseData() const { return data_; }
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }
    void setErrorBuffer(const std::string& error) { error_ = error; }

private:
    explicit HttpResponse(HttpRequest* request);
    HttpRequest* request_;
    bool succeed_ = false;
    long responseCode_ = 0;
    std::vector<char> data_;
    std::string error_;
};

}  // namespace qe
