// Host script files, any bytes: the runner must parse and run them against a target that does
// nothing, and refuse what it cannot run with a reason that names the line, never hang on a huge
// number nor wrap a frame count.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/ScriptRunner.h"

namespace {

class IdleTarget : public qhost::ScriptTarget {
public:
    void runFrames(int frames) override {
        if (frames < 0 || frames > 60 * 3600 + 1) std::abort();
        total += frames;
    }
    void advanceClock(double seconds) override {
        if (!(seconds >= 0)) std::abort();
    }
    void touchDown(float, float) override {}
    void touchMove(float, float) override {}
    void touchUp(float, float) override {}
    void backKey() override {}
    void typeText(const std::string&) override {}
    void enterBackground() override {}
    void enterForeground() override {}
    bool locateImage(const std::string& path, int, float& x, float& y) override {
        x = y = 1;
        return path.size() % 2 == 0;
    }
    bool locateText(const std::string& text, int, float& x, float& y) override {
        x = y = 2;
        return text.size() % 2 == 1;
    }
    void openTestPopup() override {}
    bool wasSoundPlayed(const std::string& path) override { return !path.empty(); }
    bool saveScreenshot(const std::string&, std::string& error) override {
        error = "not here";
        return false;
    }
    bool saveDump(const std::string&, std::string& error) override {
        error = "not here";
        return false;
    }
    long long total = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IdleTarget target;
    qhost::ScriptRunner runner(target);
    std::string error;
    const bool ok = runner.run(std::string(reinterpret_cast<const char*>(data), size), error);
    // A failure names its line: "N: reason" with N from 1.
    if (!ok && (error.empty() || error[0] < '1' || error[0] > '9' || error.find(": ") == std::string::npos))
        std::abort();
    return 0;
}
