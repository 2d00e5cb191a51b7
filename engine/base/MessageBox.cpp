/*
 * Records each box in a bounded log, counts it, then passes it to the presenter or to standard
 * error. The count keeps growing when old entries drop out or the log is cleared, so shownSince()
 * can work out how many entries at the log's end are new.
 */
#include "engine/base/MessageBox.h"

#include <algorithm>
#include <cstdio>

namespace qe {

namespace {
// Only the latest boxes are kept, so a fault that repeats every frame cannot grow memory forever.
constexpr size_t kLogLimit = 1000;

std::vector<MessageBoxEntry>& entries() {
    static std::vector<MessageBoxEntry> e;
    return e;
}
uint64_t& shown() {
    static uint64_t count = 0;
    return count;
}
MessageBox::Presenter& presenter() {
    static MessageBox::Presenter p;
    return p;
}
}  // namespace

void MessageBox::show(const std::string& text, const std::string& title) {
    auto& log = entries();
    if (log.size() >= kLogLimit) log.erase(log.begin());
    log.push_back({title, text});
    ++shown();
    if (presenter())
        presenter()(text, title);
    else
        std::fprintf(stderr, "[message box] %s: %s\n", title.c_str(), text.c_str());
}

void MessageBox::setPresenter(Presenter p) { presenter() = std::move(p); }

const std::vector<MessageBoxEntry>& MessageBox::log() { return entries(); }

void MessageBox::clearLog() { entries().clear(); }

uint64_t MessageBox::shownCount() { return shown(); }

std::vector<MessageBoxEntry> MessageBox::shownSince(uint64_t count) {
    const auto& log = entries();
    // With 1005 shown and 1000 kept, a count of 1003 gives the last 2 entries and a count of 0
    // gives 1000. A count above shown() gives none instead of wrapping the unsigned subtraction.
    const uint64_t fresh = std::min<uint64_t>(count < shown() ? shown() - count : 0, log.size());
    return std::vector<MessageBoxEntry>(log.end() - static_cast<std::ptrdiff_t>(fresh), log.end());
}

}  // namespace qe
