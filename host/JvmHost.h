#pragma once
#include <string>

namespace qhost {

// Starts the desktop's Java VM, the stand-in for the Android side: the services and local
// notification classes are found on `classPath`, and the game library (libquillora.so in
// `libraryDir`) is loaded into it with System.loadLibrary (by org.vantrel.lib.GameLibrary, which
// must be on the class path) so Java can call the game's exported entry points. The VM is handed
// to qe::JniHelper. A process can hold one VM, ever: it is kept until the process ends, and a
// second start answers whether the first succeeded.
class JvmHost {
public:
    // `servicesDir` is where the desk stand-in keeps its state (app-state file); empty lets it
    // use a folder under the system's temporary directory.
    static bool start(const std::string& classPath, const std::string& libraryDir,
                      const std::string& servicesDir = std::string());
    static bool isRunning();
    // The folder the running libquillora.so was loaded from (for `libraryDir`); "" if unknown.
    static std::string gameLibraryDirectory();
    // Why the last start failed (empty after a success).
    static const std::string& lastError();
};

}  // namespace qhost
