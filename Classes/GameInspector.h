#pragma once
#include <string>

// What the desktop host may ask of the running game beyond its lifecycle (AppDelegate): the host
// sees the engine's scene graph itself, but the popups and their groups belong to the game. The
// host's scripts and its monkey use it; nothing of the shipped game calls it.
class GameInspector {
public:
    // Opens the popup registered under the class name over whatever shows; false when none is.
    static bool openPopup(const std::string& className);
    // Opens the host's test popup (a titled panel the back key closes) the same way.
    static void openTestPopup();
    // The popup in front of each open group, oldest group first, each as " > " and its
    // description; "" when no popup shows. Beside the running scene's description it tells one
    // screen from another.
    static std::string describePopups();
};
