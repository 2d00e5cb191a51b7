/*
 * Ties each autoreleased response to its request by a reference, so the request stays valid as
 * long as the response does.
 */
#include "engine/network/HttpResponse.h"

#include "engine/network/HttpRequest.h"

namespace qe {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) request_->retain();
}

HttpResponse::~HttpResponse() { releaseAndNull(request_); }

HttpResponse* HttpResponse::create(HttpRequest* request) {
    auto* response = new HttpResponse(request);
    response->autorelease();
    return response;
}

}  // namespace qe
