/*
 * Keeps a table from class name to maker function, which popups fill and other code queries by
 * name.
 */
#include "Classes/Popup/PopupFactory.h"

#include <map>

#include "engine/base/MessageBox.h"
#include "engine/base/String.h"

namespace {
std::map<std::string, PopupFactory::Maker>& makers() {
    // The table is built on first use, so makers registered during static initialisation find it
    // ready in whatever order the files are initialised.
    static std::map<std::string, PopupFactory::Maker> table;
    return table;
}
}  // namespace

void PopupFactory::setMaker(const std::string& className, Maker maker) {
    // An empty maker removes the entry, so each stored one can be called.
    if (maker)
        makers()[className] = std::move(maker);
    else
        makers().erase(className);
}

bool PopupFactory::hasMaker(const std::string& className) { return makers().count(className) > 0; }

PopupFactory::Maker PopupFactory::getMaker(const std::string& className) {
    auto found = makers().find(className);
    return found == makers().end() ? Maker() : found->second;
}

BasePopup* PopupFactory::create(const std::string& className) {
    auto found = makers().find(className);
    if (found == makers().end()) {
        // One box that names the popup, so a screen asking for a popup not built in yet says so.
        qe::MessageBox::show(qe::stringWithFormat("No popup is registered as %s", className.c_str()),
                             "PopupFactory::create");
        return nullptr;
    }
    // The maker's result is passed on unchecked, so callers must test for null.
    return found->second();
}
