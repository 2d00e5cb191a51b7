/*
 * Turns the command line into options, adds those in the script's header if a script is named, and
 * runs the host. The exit status is 64 for options that cannot be used, 0 after the help text, and
 * otherwise what the app returns.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "host/HostApp.h"
#include "host/HostOptions.h"
#include "host/ScriptRunner.h"

int main(int argc, char** argv) {
    qhost::HostOptions options;
    std::string error;
    if (!qhost::parseHostOptions(argc, argv, options, error) || !qhost::checkHostFiles(options, error)) {
        std::fprintf(stderr, "quillora: %s\n%s", error.c_str(), qhost::hostUsage());
        return 64;
    }
    // A script's own options come first, so the command line overrides them.
    if (!options.scriptPath.empty()) {
        // A copy, because `options` is reset below and the error message still needs the path.
        const std::string scriptPath = options.scriptPath;
        std::vector<std::string> words = qhost::scriptHeaderOptions(scriptPath);
        if (!words.empty()) {
            std::vector<const char*> merged = {argv[0]};
            for (const std::string& word : words) merged.push_back(word.c_str());
            for (int i = 1; i < argc; ++i) merged.push_back(argv[i]);
            // Parsing starts afresh from the defaults, so nothing from the first pass is left over
            // or applied twice.
            options = qhost::HostOptions();
            if (!qhost::parseHostOptions(static_cast<int>(merged.size()), merged.data(), options, error)) {
                std::fprintf(stderr, "quillora: %s (in the options of %s)\n", error.c_str(), scriptPath.c_str());
                return 64;
            }
        }
    }
    if (options.showHelp) {
        std::fputs(qhost::hostUsage(), stdout);
        std::fputs(qhost::ScriptRunner::commandHelp().c_str(), stdout);
        return 0;
    }
    qhost::HostApp app(options);
    app.setResourceRoot(qhost::HostApp::findResourceRoot(argv[0]));
    return app.run();
}
