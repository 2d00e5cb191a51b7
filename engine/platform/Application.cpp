#include "engine/platform/Application.h"

#include <cstdio>

namespace qe {

Application& Application::getInstance() {
    static Application instance;
    return instance;
}

bool Application::openURL(const std::string& url) {
    if (!urlOpener_) {
        std::fprintf(stderr, "[open url] %s\n", url.c_str());
        return false;
    }
    urlOpener_(url);
    return true;
}

}  // namespace qe
