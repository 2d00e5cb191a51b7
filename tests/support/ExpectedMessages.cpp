/*
 * Matches what the engine shows and logs against the expectations that tests declare. Each scope
 * object registers an expectation under an id and retires it on destruction, which checks its
 * count. In between, the presenter and the log sink pass each box or error entry to claim(), and
 * one that nobody claims fails the running test. All of this shares one mutex-guarded Watch, and
 * nothing is matched until installMessageWatch() has hooked the callbacks.
 */
#include "tests/support/ExpectedMessages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>

#include "engine/base/Assert.h"
#include "engine/base/MessageBox.h"

namespace qtest {

namespace {

struct Expectation {
    int id;
    bool box;  // a message box, else an error entry in the log
    std::string title;
    std::string textPart;
    int times = kAtLeastOnce;
    int count = 0;
};

// Boxes and log entries may come from worker threads (an image decoded off the main thread).
struct Watch {
    // Guards every field below; it is not recursive, so no function may take it while its caller
    // holds it.
    std::mutex mutex;
    std::vector<Expectation> expectations;
    std::vector<qe::LogEntry> logged;
    int nextId = 1;
};

Watch& watch() {
    static Watch w;
    return w;
}

int declare(bool box, std::string title, std::string textPart, int times) {
    Watch& w = watch();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.expectations.push_back({w.nextId, box, std::move(title), std::move(textPart), times});
    return w.nextId++;
}

// The caller must hold the mutex, and may use the pointer only while holding it: declaring or
// retiring an expectation can move the vector's elements.
Expectation* find(int id) {
    for (Expectation& e : watch().expectations)
        if (e.id == id) return &e;
    return nullptr;
}

int countOf(int id) {
    std::lock_guard<std::mutex> lock(watch().mutex);
    const Expectation* e = find(id);
    return e ? e->count : 0;
}

void retire(int id) {
    Expectation ended;
    {
        // The entry is copied out and erased under the lock, so the check and the failure report
        // below run with the mutex free.
        std::lock_guard<std::mutex> lock(watch().mutex);
        auto& list = watch().expectations;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->id != id) continue;
            ended = *it;
            list.erase(it);
            break;
        }
    }
    // An exact count must match in both directions: with times 2, a count of 1 or 3 fails, and
    // with times 0 only a count of 0 passes.
    if (ended.times == kAtLeastOnce ? ended.count > 0 : ended.count == ended.times) return;
    const std::string wanted = ended.times == kAtLeastOnce ? "at least once" : std::to_string(ended.times) + " times";
    if (ended.box)
        ADD_FAILURE() << "expected a message box \"" << ended.title << "\" with \"" << ended.textPart << "\" " << wanted
                      << ", saw it " << ended.count << " times";
    else
        ADD_FAILURE() << "expected an engine error with \"" << ended.textPart << "\" " << wanted << ", saw it "
                      << ended.count << " times";
}

// The innermost declaration that matches claims the message.
bool claim(bool box, const std::string& title, const std::string& text) {
    std::lock_guard<std::mutex> lock(watch().mutex);
    auto& list = watch().expectations;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->box != box || (box && it->title != title)) continue;
        // An empty textPart is found in any text, so such an expectation matches on kind and title
        // alone.
        if (text.find(it->textPart) == std::string::npos) continue;
        // Counting goes on past the wanted number; a surplus message is still claimed here and
        // fails the test only when its scope retires.
        ++it->count;
        return true;
    }
    return false;
}

// What is not expected is also marked on standard error, which a death test shows of its child
// (gtest writes the failures themselves to standard output).
void boxShown(const std::string& text, const std::string& title) {
    const bool expected = claim(true, title, text);
    std::fprintf(stderr, "[message box%s] %s: %s\n", expected ? "" : ", not expected", title.c_str(), text.c_str());
    if (!expected)
        ADD_FAILURE() << "unexpected message box \"" << title << "\": " << text
                      << "\n(a test that means to show it declares it with qtest::ExpectMessageBox)";
}

void entryLogged(const qe::LogEntry& entry) {
    qe::Log::writeToStandardError(entry);
    {
        // The lock ends with this block because claim() takes the same mutex and would otherwise
        // deadlock.
        std::lock_guard<std::mutex> lock(watch().mutex);
        watch().logged.push_back(entry);
    }
    // The level is tested first, so warnings and infos never reach claim().
    if (entry.level != qe::LogLevel::Error || claim(false, {}, entry.text)) return;
    std::fprintf(stderr, "  (that error was not expected)\n");
    ADD_FAILURE() << "unexpected engine error: " << entry.text
                  << "\n(a test that means to cause it declares it with qtest::ExpectEngineError)";
}

// Empties the stored entries as each test starts, but leaves expectations alone, since their
// scopes remove them.
class ForgetLogAtTestStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        std::lock_guard<std::mutex> lock(watch().mutex);
        watch().logged.clear();
    }
};

}  // namespace

ExpectMessageBox::ExpectMessageBox(std::string title, std::string textPart, int times)
    : id_(declare(true, std::move(title), std::move(textPart), times)) {}
ExpectMessageBox::~ExpectMessageBox() { retire(id_); }
int ExpectMessageBox::count() const { return countOf(id_); }

ExpectEngineError::ExpectEngineError(std::string textPart, int times)
    : id_(declare(false, {}, std::move(textPart), times)) {}
ExpectEngineError::~ExpectEngineError() { retire(id_); }
int ExpectEngineError::count() const { return countOf(id_); }

// The abort setting is read before the body changes it, so nested scopes each restore the value
// they found and aborting returns only with the outermost.
ExpectEngineAssertion::ExpectEngineAssertion(const std::string& textPart, int times)
    : error_(textPart, times), box_("Assert error", textPart, times), aborted_(qe::Assert::abortsOnFailure()) {
    qe::Assert::setAbortOnFailure(false);
}
// Aborting is restored first; the members are destroyed after this body, the box expectation
// before the error one, and each checks its own count.
ExpectEngineAssertion::~ExpectEngineAssertion() { qe::Assert::setAbortOnFailure(aborted_); }

std::vector<qe::LogEntry> loggedSinceTestStart() {
    std::lock_guard<std::mutex> lock(watch().mutex);
    return watch().logged;
}

void installMessageWatch() {
    qe::Assert::setAbortOnFailure(true);
    qe::MessageBox::setPresenter(boxShown);
    qe::Log::setSink(entryLogged);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetLogAtTestStart);
}

void removeMessageWatch() {
    qe::MessageBox::setPresenter({});
    qe::Log::setSink({});
}

}  // namespace qtest
