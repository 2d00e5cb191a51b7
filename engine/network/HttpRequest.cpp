/*
 * Creates requests already autoreleased: a caller keeping one must retain it.
 */
#include "engine/network/HttpRequest.h"

namespace qe {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

}  // namespace qe
