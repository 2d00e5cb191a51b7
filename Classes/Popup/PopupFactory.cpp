#include "Classes/Popup/PopupFactory.h"

#include <map>

#include "engine/base/SoftAssert.h"

namespace {
std::map<std::string, PopupFactory::Maker>& makers() {
    static std::map<std::string, PopupFactory::Maker> table;
    return table;
}
}  // namespace

void PopupFactory::setMaker(const std::string& className, Maker maker) {
    if (maker) makers()[className] = std::move(maker);
    else makers().erase(className);
}

bool PopupFactory::hasMaker(const std::string& className) { return makers().count(className) > 0; }

PopupFactory::Maker PopupFactory::getMaker(const std::string& className) {
    auto found = makers().find(className);
    return found == makers().end() ? Maker() : found->second;
}

BasePopup* PopupFactory::create(const std::string& className) {
    auto found = makers().find(className);
    if (!QE_SOFT_ASSERT(found != makers().end())) return nullptr;
    return found->second();
}
