#pragma once
#include <functional>
#include <string>

namespace qe {

class GLView;

// The platform's application object: device language, the languages the game offers, and
// handing a web address to the system.
class Application {
public:
    using UrlOpener = std::function<void(const std::string& url)>;

    // Posted to the default notification centre when the app comes back to the foreground, where
    // the GL context may have been rebuilt: whatever holds GL objects of its own rebuilds them.
    static constexpr const char* kComeToForegroundNotification = "event_come_to_foreground";

    static Application& getInstance();

    // Device language as the system reports it ("en", "fr", "zh-Hant", "pt-BR", ...).
    void setDeviceLanguageCode(const std::string& code) { deviceLanguageCode_ = code; }
    const std::string& getDeviceLanguageCode() const { return deviceLanguageCode_; }

    // Bit set of the languages the game supports; its meaning belongs to the game's text module.
    void setSupportedLanguageMask(int mask) { supportedLanguageMask_ = mask; }
    int getSupportedLanguageMask() const { return supportedLanguageMask_; }

    // The surface the platform made for the game (the game's launch hands it to the director).
    void setOpenGLView(GLView* view) { view_ = view; }
    GLView* getOpenGLView() const { return view_; }

    // The host installs the opener (the desktop's opener in a window, a log line headless).
    void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
    bool openURL(const std::string& url);

private:
    Application() = default;
    std::string deviceLanguageCode_ = "en";
    int supportedLanguageMask_ = 0;
    UrlOpener urlOpener_;
    GLView* view_ = nullptr;
};

}  // namespace qe
