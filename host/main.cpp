#include <cstdio>

#include "host/HostApp.h"
#include "host/HostOptions.h"

int main(int argc, char** argv) {
    qhost::HostOptions options;
    std::string error;
    if (!qhost::parseHostOptions(argc, argv, options, error) || !qhost::checkHostFiles(options, error)) {
        std::fprintf(stderr, "quillora: %s\n%s", error.c_str(), qhost::hostUsage());
        return 64;
    }
    if (options.showHelp) {
        std::fputs(qhost::hostUsage(), stdout);
        return 0;
    }
    qhost::HostApp app(options);
    app.setResourceRoot(qhost::HostApp::findResourceRoot(argv[0]));
    return app.run();
}
