#pragma once
#include <optional>
#include <string>
#include <vector>

namespace qhost {

// The host's command line: quillora [--headless] [--frame WxH] [--data DIR] [--lang CODE]
// [--clock SECONDS] [--seed N] [--script FILE | --monkey ACTIONS] [--record FILE] [--no-sdk] [--all-screens]
// [--gallery] [--abort-on-assert]
struct HostOptions {
    bool headless = false;
    int frameWidth = 640;
    int frameHeight = 960;
    std::string dataDirectory;  // empty: the user's data home
    std::string languageCode;   // empty: the system's language
    std::optional<double> clockStart;
    std::optional<unsigned int> seed;
    std::string scriptPath;
    // Writes the session as a replayable script (the window pins the clock and the seed for it).
    std::string recordPath;
    // Plays that many random actions (seeded by --seed) instead of a script; 0: no monkey.
    int monkeyActions = 0;
    bool noSdk = false;
    // Opens the screens the shipped game left without an entry (club floors, wardrobe, minigames).
    bool allScreens = false;
    // Shows the engine's widget gallery instead of launching the game.
    bool gallery = false;
    // An engine assertion aborts the host instead of showing its box and going on (test runs).
    bool abortOnAssert = false;
    bool showHelp = false;
};

// Parses argv; on a bad argument answers false and puts a one-line reason in `error`.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error);

// The options a script asks for on its "# options: ..." lines (a recording writes the frame,
// language, clock, seed and switches it was made with), as words to parse before the command
// line's own, so that the command line wins.
std::vector<std::string> scriptHeaderOptions(const std::string& scriptPath);
// The "# options: ..." line that replays a session made with these options.
std::string replayOptionsLine(const HostOptions& options);
// Checks what the options name on disk before anything starts: a script must be a readable
// regular file. On a problem answers false with a one-line reason in `error`.
bool checkHostFiles(const HostOptions& options, std::string& error);

const char* hostUsage();

}  // namespace qhost
