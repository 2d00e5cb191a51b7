#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qe {

// The engine's blocking message box. In a window the host installs a presenter that shows a real
// modal box; headless, the text goes to standard error. Every box is also kept in a log that tests
// and scripts read.
struct MessageBoxEntry {
    std::string title;
    std::string text;
};

class MessageBox {
public:
    using Presenter = std::function<void(const std::string& text, const std::string& title)>;

    static void show(const std::string& text, const std::string& title);
    static void setPresenter(Presenter presenter);

    static const std::vector<MessageBoxEntry>& log();
    static void clearLog();
};

inline void messageBox(const std::string& text, const std::string& title) { MessageBox::show(text, title); }

}  // namespace qe
