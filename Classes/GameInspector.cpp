/*
 * Opens popups by registered name, or the host's test popup, and lists the front popup of each
 * group, keeping no state of its own.
 */
#include "Classes/GameInspector.h"

#include "Classes/Popup/BasePopup.h"
#include "Classes/Popup/HostTestPopup.h"
#include "Classes/Popup/PopupFactory.h"
#include "Classes/Popup/PopupManager.h"

namespace {

// Over an idle popup the new one opens as its internal popup (a group of its own above it).
void showOverWhateverShows(BasePopup* popup) {
    if (BasePopup* front = PopupManager::getFrontIDLE())
        front->showInternalPopup(popup);
    else
        popup->show();
}

}  // namespace

bool GameInspector::openPopup(const std::string& className) {
    // An unregistered name is turned away before the factory is asked for it; a maker that yields
    // null also ends in false.
    if (!PopupFactory::hasMaker(className)) return false;
    BasePopup* popup = PopupFactory::create(className);
    if (!popup) return false;
    showOverWhateverShows(popup);
    return true;
}

void GameInspector::openTestPopup() { showOverWhateverShows(HostTestPopup::create()); }

std::string GameInspector::describePopups() {
    std::string description;
    // A null group stack leaves the text empty, and a group whose entry at index 0 is null adds
    // nothing.
    if (qe::Array* groups = PopupManager::getGroupStack())
        for (qe::Ref* object : *groups)
            if (auto* front =
                    static_cast<BasePopup*>(static_cast<PopupManager*>(object)->getPopups()->objectAtIndex(0)))
                description += " > " + front->getDescription();
    return description;
}
