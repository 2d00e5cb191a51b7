#pragma once
#include <optional>
#include <string>

namespace qhost {

// The host's command line: quillora [--headless] [--frame WxH] [--data DIR] [--lang CODE]
// [--clock SECONDS] [--seed N] [--script FILE | --monkey ACTIONS] [--no-sdk] [--all-screens] [--gallery]
struct HostOptions {
    bool headless = false;
    int frameWidth = 640;
    int frameHeight = 960;
    std::string dataDirectory;  // empty: the user's data home
    std::string languageCode;   // empty: the system's language
    std::optional<double> clockStart;
    std::optional<unsigned int> seed;
    std::string scriptPath;
    // Plays that many random actions (seeded by --seed) instead of a script; 0: no monkey.
    int monkeyActions = 0;
    bool noSdk = false;
    // Opens the screens the shipped game left without an entry (club floors, wardrobe, minigames).
    bool allScreens = false;
    // Shows the engine's widget gallery instead of launching the game.
    bool gallery = false;
    bool showHelp = false;
};

// Parses argv; on a bad argument answers false and puts a one-line reason in `error`.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error);

// Checks what the options name on disk before anything starts: a script must be a readable
// regular file. On a problem answers false with a one-line reason in `error`.
bool checkHostFiles(const HostOptions& options, std::string& error);

const char* hostUsage();

}  // namespace qhost
