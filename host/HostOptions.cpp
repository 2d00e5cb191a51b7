/*
 * Turns the command line into a HostOptions, checks the script file it names, and carries options
 * from a recording to its replay inside the script itself. parseHostOptions() works on text alone,
 * while checkHostFiles() asks the disk, so it runs on options already parsed. replayOptionsLine()
 * writes the line whose prefix scriptHeaderOptions() looks for, and the words read back are meant
 * for parseHostOptions() like typed ones. An option's name and value format must therefore stay
 * the same in the writer and the parser.
 */
#include "host/HostOptions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace qhost {

namespace {
// Frames smaller than the design width, or beyond what a GL context offers, make no sense.
constexpr int kMinFrameSide = 32;
constexpr int kMaxFrameSide = 8192;
// The last second of the year 9999: later starts are no date the game could store or show.
constexpr double kLatestClockStart = 253402300799.0;

// Splits at the first 'x': for "640x960" that is index 3, where the first strtol must stop and
// from where the second must reach the end of the text. A side too long for a long comes back from
// strtol as the largest or smallest long, so the range test refuses it too. The outputs are
// written only on success, so a refused frame leaves the earlier size in place.
bool parseFrame(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    char* end = nullptr;
    long w = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) return false;
    long h = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0') return false;
    if (w < kMinFrameSide || h < kMinFrameSide || w > kMaxFrameSide || h > kMaxFrameSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Accepts a text only when strtod uses it up. The empty text needs its own test, since there the
// end pointer also stands on the final '\0'. strtod reads "nan" and "inf" as numbers, and a NaN
// would slip through the callers' < and > range tests, so isfinite() turns both away here.
bool parseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && errno == 0 && std::isfinite(value);
}
}  // namespace

// The option names and the text in parseHostOptions() are kept in step by hand: a new option needs
// a branch there and a line here.
const char* hostUsage() {
    return "usage: quillora [--headless] [--frame WxH] [--data DIR] [--lang CODE] [--clock SECONDS] [--seed N]\n"
           "                [--script FILE | --monkey ACTIONS] [--record FILE] [--no-sdk] [--all-screens]\n"
           "                [--gallery] [--abort-on-assert]\n"
           "  --record FILE  writes the session, as it goes, as a script that replays it headless:\n"
           "                 quillora --headless --data NEW_DIR --script FILE (the clock and the seed\n"
           "                 are pinned while recording; the script's first lines name its options)\n"
           "  --monkey       plays ACTIONS random taps, drags, back keys, trips to the background and\n"
           "                 clock jumps (seeded by --seed), failing on an assertion box or a screen\n"
           "                 with no way out\n"
           "  --all-screens  opens the finished screens the shipped game has no entry for: the club\n"
           "                 floors, the boyfriend list, the wardrobe, the runway, the lucky draw and\n"
           "                 the card game\n"
           "  --abort-on-assert  an engine assertion (a misuse of the engine) aborts at once instead of\n"
           "                 showing its box and going on as the shipped game does (the test runs use it)\n";
}

// Starts at argv[1], so a caller with a bare list of words has to put something in front of them.
// Options are stored as they are met: a later one overrides an earlier one, also across two calls
// on the same HostOptions, and on a failure those already stored stay set.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i on to the value, so that the loop does not read it again as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--no-sdk") {
            options.noSdk = true;
        } else if (arg == "--all-screens") {
            options.allScreens = true;
        } else if (arg == "--gallery") {
            options.gallery = true;
        } else if (arg == "--abort-on-assert") {
            options.abortOnAssert = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only sets the flag. Parsing goes on, so a bad argument after it still fails the
            // call.
            options.showHelp = true;
        } else if (arg == "--frame") {
            if (!value(v)) return false;
            if (!parseFrame(v, options.frameWidth, options.frameHeight)) {
                error = "--frame takes WIDTHxHEIGHT in pixels, each from 32 to 8192, not '" + v + "'";
                return false;
            }
        } else if (arg == "--data") {
            if (!value(options.dataDirectory)) return false;
            // An empty value would quietly mean the user's data home, not a directory she named.
            if (options.dataDirectory.empty()) {
                error = "--data needs a directory, not an empty name";
                return false;
            }
        } else if (arg == "--lang") {
            if (!value(options.languageCode)) return false;
        } else if (arg == "--script") {
            if (!value(options.scriptPath)) return false;
            if (options.scriptPath.empty()) {
                error = "--script needs a file, not an empty name";
                return false;
            }
        } else if (arg == "--monkey") {
            double actions = 0;
            if (!value(v)) return false;
            // The number is read as a double, so "1e3" gives 1000 actions, while 2.5 differs from
            // its floor and is refused. The upper limit also keeps the cast to int in range.
            if (!parseNumber(v, actions) || actions < 1 || actions > 1000000 || actions != std::floor(actions)) {
                error = "--monkey takes a whole number of actions from 1 to 1000000, not '" + v + "'";
                return false;
            }
            options.monkeyActions = static_cast<int>(actions);
        } else if (arg == "--record") {
            if (!value(options.recordPath)) return false;
            if (options.recordPath.empty()) {
                error = "--record needs a file name";
                return false;
            }
        } else if (arg == "--clock") {
            double seconds = 0;
            if (!value(v)) return false;
            if (!parseNumber(v, seconds) || seconds < 0 || seconds > kLatestClockStart) {
                error = "--clock takes seconds since 1970, from 0 to 253402300799 (the end of 9999), not '" + v + "'";
                return false;
            }
            options.clockStart = seconds;
        } else if (arg == "--seed") {
            double seed = 0;
            if (!value(v)) return false;
            // The range test comes first because casting a double beyond the range of long long is
            // undefined. The round trip through long long then drops a fraction: 7.5 becomes 7 and
            // no longer matches. A double holds each whole number up to 4294967295 exactly, so no
            // seed is rounded.
            if (!parseNumber(v, seed) || seed < 0 || seed > 4294967295.0 ||
                seed != static_cast<double>(static_cast<long long>(seed))) {
                error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
                return false;
            }
            options.seed = static_cast<unsigned int>(seed);
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Tested after the loop, so the two clash whichever comes first.
    if (options.monkeyActions > 0 && !options.scriptPath.empty()) {
        error = "--monkey and --script each drive the game: give one of them";
        return false;
    }
    return true;
}

bool checkHostFiles(const HostOptions& options, std::string& error) {
    if (options.scriptPath.empty()) return true;
    // stat() follows symbolic links, so a link to a regular file passes.
    struct stat info {};
    if (stat(options.scriptPath.c_str(), &info) != 0) {
        error = "--script " + options.scriptPath + ": " + std::strerror(errno);
        return false;
    }
    // Refuses directories, pipes and devices, which may well exist and be readable but are no
    // regular file.
    if (!S_ISREG(info.st_mode)) {
        error = "--script " + options.scriptPath + ": not a regular file";
        return false;
    }
    if (access(options.scriptPath.c_str(), R_OK) != 0) {
        error = "--script " + options.scriptPath + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Reads the script to its end and gathers the words of each marked line, in file order. "#
// options: --lang fr --seed 7" gives four words. They are split at white space and quotes mean
// nothing, so a value with a space in it cannot be carried. A file that does not open gives an
// empty list.
std::vector<std::string> scriptHeaderOptions(const std::string& scriptPath) {
    static const std::string kMarker = "# options: ";
    std::vector<std::string> words;
    std::ifstream in(scriptPath);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, kMarker.size(), kMarker) != 0) continue;
        std::istringstream rest(line.substr(kMarker.size()));
        for (std::string word; rest >> word;) words.push_back(word);
    }
    return words;
}

// The switches and values are spelled as parseHostOptions() reads them. --headless, --data,
// --script, --monkey, --record and --abort-on-assert are left out, so the replay's own command
// line has to give those it wants.
std::string replayOptionsLine(const HostOptions& options) {
    std::ostringstream line;
    line << "# options: --frame " << options.frameWidth << "x" << options.frameHeight;
    if (!options.languageCode.empty()) line << " --lang " << options.languageCode;
    // Tests whether a start was given, not its value, so a clock of 0 is written too. The cast
    // makes the stream print all the digits: as a double, 1700000123 would come out as 1.7e+09.
    // Fractions of a second are dropped.
    if (options.clockStart) line << " --clock " << static_cast<long long>(*options.clockStart);
    if (options.seed) line << " --seed " << *options.seed;
    if (options.noSdk) line << " --no-sdk";
    if (options.allScreens) line << " --all-screens";
    if (options.gallery) line << " --gallery";
    return line.str();
}

}  // namespace qhost
