/*
 * Launches the real game host as a child process, has a script buy a coin pack, kills the host at
 * a seeded random moment, then launches it again on the same data directory to see what was saved.
 * The second launch dumps its scene as JSON, and the test looks in it for one of two coin
 * balances. The two launches share nothing but the directory on disk, so the killed process has to
 * be reaped before the check starts. The host's error output is the channel between the processes:
 * it tells when the purchase begins and later explains a failed check.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TemporaryDirectory.h"

// A store purchase killed (SIGKILL) at random moments, then the game launched again: the saved
// profile must show the balance from before the purchase or from after it, read without any
// damage. The kills gather around the moment the desk store takes the purchase, where the credit
// and its save happen, and some fall anywhere from the launch on.
namespace {

namespace fs = std::filesystem;

constexpr int kKillsPerLane = 8;
// Both balances are compared with whole scene texts, so a label holding more than the bare number
// does not count.
constexpr const char* kBefore = "15000";
constexpr const char* kAfter = "15200";  // a new player's first pack of 100 counts twice

const char* const kPurchaseScript =
    "wait 2\n"
    "tap-image topbar/add_00.png 1\n"
    "wait 1\n"
    "tap-image iap/iap_coin_lv1.png\n"
    "wait 3\n";
// The dump goes to a relative path, so it lands in the directory that launch makes current.
const char* const kCheckScript = "wait 1.5\ndump tree.json\n";

// A file that cannot be opened gives an empty string, which the JSON parser then reports as an
// error.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The clock and the seed are fixed, so both launches run under the same conditions and differ only
// in their script and in whether the SDK is on.
std::vector<std::string> hostArguments(const std::string& data, const std::string& script, bool sdk) {
    std::vector<std::string> args = {QUILLORA_HOST_BINARY,
                                     "--headless",
                                     "--abort-on-assert",
                                     "--frame",
                                     "320x480",
                                     "--data",
                                     data,
                                     "--lang",
                                     "en",
                                     "--clock",
                                     "1767225600",
                                     "--seed",
                                     "1",
                                     "--script",
                                     script};
    if (!sdk) args.push_back("--no-sdk");
    return args;
}

// Starts args[0] with its error output on a pipe and its standard output discarded. Returns the
// child's pid, or -1 when the pipe or the fork fails. After a successful start the caller owns the
// read end in errorPipe and must reap the child.
pid_t launch(const std::vector<std::string>& args, const std::string& workingDir, int* errorPipe) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], STDERR_FILENO);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        if (chdir(workingDir.c_str()) != 0) _exit(126);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves without running the exit handlers or
        // flushing the buffers copied from the test process.
        _exit(127);
    }
    // The parent must drop its own write end, or reading the pipe would never reach its end after
    // the child exits.
    close(fds[1]);
    *errorPipe = fds[0];
    return child;
}

// Runs the purchase and kills it `delay` after the store takes the purchase, or `delay` after
// the launch when `fromLaunch`. Answers whether the kill came before the host ended by itself.
bool purchaseAndKill(const std::string& dir, std::chrono::milliseconds delay, bool fromLaunch) {
    int errors = -1;
    pid_t host = launch(hostArguments(dir + "data", dir + "purchase.qs", true), dir, &errors);
    if (host <= 0) return false;
    using Clock = std::chrono::steady_clock;
    // The maximum time point stands for "no kill planned yet"; it is replaced once the purchase
    // shows up in the error output.
    auto killAt = fromLaunch ? Clock::now() + delay : Clock::time_point::max();
    std::string seen;
    bool open = true;
    while (Clock::now() < killAt) {
        auto left = killAt == Clock::time_point::max()
                        ? 100
                        : std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now()).count();
        pollfd p{errors, POLLIN, 0};
        // Waits at most 100 ms at a time, so an ended host is noticed even when it prints nothing.
        // With 30 ms left before the kill, the wait is 30 ms.
        if (open && poll(&p, 1, static_cast<int>(std::max<long>(0, std::min<long>(left, 100)))) > 0) {
            char buffer[4096];
            ssize_t n = read(errors, buffer, sizeof buffer);
            if (n <= 0)
                open = false;
            else
                seen.append(buffer, static_cast<size_t>(n));
            // The search covers everything read so far, because one read may end in the middle of
            // the marker. The kill is planned only once; later output does not move it.
            if (!fromLaunch && killAt == Clock::time_point::max() &&
                seen.find("purchase coins_100") != std::string::npos)
                killAt = Clock::now() + delay;
        }
        int status = 0;
        // WNOHANG makes this a quick look instead of a wait. When it answers with the host's pid
        // the child is already reaped, so the function has to return before the kill below.
        if (waitpid(host, &status, WNOHANG) == host) {
            close(errors);
            return false;  // it finished before its moment came
        }
        if (!open && killAt == Clock::time_point::max()) break;  // the purchase never started
    }
    kill(host, SIGKILL);
    // Waiting here ensures the host is gone before the next launch opens the same data directory.
    waitpid(host, nullptr, 0);
    close(errors);
    return true;
}

// The coin balances the status bar shows, from a scene dump.
void collectTexts(const rapidjson::Value& node, std::vector<std::string>& texts) {
    // Gathers the string texts of the whole tree, a parent before its children, and leaves it to
    // the caller to pick out the balances. Each node must be a JSON object.
    if (node.HasMember("text") && node["text"].IsString()) texts.push_back(node["text"].GetString());
    if (node.HasMember("children"))
        for (const auto& child : node["children"].GetArray()) collectTexts(child, texts);
}

class PurchaseKill : public ::testing::TestWithParam<int> {};

TEST_P(PurchaseKill, TheRelaunchedGameShowsTheBalanceBeforeOrAfterThePurchaseAndNothingDamaged) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a purchase takes close to a minute of frames under the sanitizers on softpipe";
#endif
    // Each lane gets its own fixed seed, for example 17 for lane 0 and 7936 for lane 1, so a
    // failing lane draws the same moments when run again.
    std::mt19937 random(static_cast<unsigned>(GetParam()) * 7919u + 17u);
    int killed = 0, before = 0, after = 0;
    for (int kill = 0; kill < kKillsPerLane; ++kill) {
        // A fresh directory for each kill makes every purchase a new player's first one, which
        // both expected balances depend on.
        testsupport::TemporaryDirectory dir;
        ASSERT_TRUE(dir.writeFile("purchase.qs", kPurchaseScript));
        ASSERT_TRUE(dir.writeFile("check.qs", kCheckScript));
        // About one kill in four is timed from the launch, within 4000 ms; the others fall within
        // 1200 ms of the purchase marker.
        const bool fromLaunch = std::uniform_int_distribution<int>(0, 3)(random) == 0;
        const auto delay =
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, fromLaunch ? 4000 : 1200)(random));
        SCOPED_TRACE("kill " + std::to_string(kill) + " at " + std::to_string(delay.count()) + " ms" +
                     (fromLaunch ? " after the launch" : " after the purchase began"));
        killed += purchaseAndKill(dir.path(), delay, fromLaunch);

        int errors = -1;
        pid_t check = launch(hostArguments(dir.path() + "data", dir.path() + "check.qs", false), dir.path(), &errors);
        ASSERT_GT(check, 0);
        std::string output;
        char buffer[4096];
        // The pipe is emptied before waiting for the exit, since a child blocked on a full pipe
        // would never end.
        for (ssize_t n; (n = read(errors, buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
        close(errors);
        int status = 0;
        waitpid(check, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        EXPECT_EQ(output.find("Assert error"), std::string::npos) << output;
        for (const auto& entry : fs::directory_iterator(dir.path() + "data"))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();

        rapidjson::Document tree;
        ASSERT_FALSE(tree.Parse(readAll(dir.path() + "tree.json").c_str()).HasParseError());
        std::vector<std::string> texts;
        collectTexts(tree, texts);
        const bool showsBefore = std::find(texts.begin(), texts.end(), kBefore) != texts.end();
        const bool showsAfter = std::find(texts.begin(), texts.end(), kAfter) != texts.end();
        // The two flags must differ, so this fails when neither balance is shown as well as when
        // both are.
        EXPECT_NE(showsBefore, showsAfter) << "exactly one of the two balances";
        before += showsBefore;
        after += showsAfter;
    }
    // The lane's kills really interrupted the game (not all of them came after it ended).
    EXPECT_GT(killed, kKillsPerLane / 2);
    std::printf("kills %d: %d before the purchase, %d after\n", killed, before, after);
}

INSTANTIATE_TEST_SUITE_P(Lanes, PurchaseKill, ::testing::Range(0, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "lane" + std::to_string(info.param); });

}  // namespace
