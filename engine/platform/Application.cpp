/*
 * Holds the single application object and passes addresses to the installed opener; true means
 * handed over, not that anything opened.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace qe {

Application& Application::getInstance() {
    static Application instance;
    return instance;
}

bool Application::openURL(const std::string& url) {
    if (!urlOpener_) {
        logInfo("open url: %s (no opener)", url.c_str());
        return false;
    }
    urlOpener_(url);
    return true;
}

}  // namespace qe
