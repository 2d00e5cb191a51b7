#pragma once
#include <cstdint>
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

    // The latest boxes (a bounded number of them), oldest first.
    static const std::vector<MessageBoxEntry>& log();
    static void clearLog();
    // Every box shown since the program started, whatever the log still holds: a reader that
    // remembers the count it last saw knows how many of the log's last entries are new.
    static uint64_t shownCount();
    // The boxes shown after the count was `count` (those the log still holds).
    static std::vector<MessageBoxEntry> shownSince(uint64_t count);
};

inline void messageBox(const std::string& text, const std::string& title) { MessageBox::show(text, title); }

}  // namespace qe
