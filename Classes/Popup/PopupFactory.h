#pragma once
#include <functional>
#include <string>

class BasePopup;

// Makes popups by class name for code that opens a dialog built elsewhere in the game (the status
// bar and the shortfall popup open the store and the settings). The popup's own file registers
// its maker; asking for a popup nobody registered is reported in one message box naming it
// and answers null.
class PopupFactory {
public:
    using Maker = std::function<BasePopup*()>;
    static void setMaker(const std::string& className, Maker maker);
    static bool hasMaker(const std::string& className);
    static Maker getMaker(const std::string& className);
    static BasePopup* create(const std::string& className);
};
