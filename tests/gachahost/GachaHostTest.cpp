// The gacha played through the real host: the prize the reel and the popup show is the one the
// saved profile holds, it is still there after a relaunch, and a host killed at any moment of a
// spin leaves the profile as it was before the spin or as it is after it, never in between.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/Array.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/support/GameData.h"
#include "tests/support/HostStore.h"
#include "tests/support/TemporaryDirectory.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int kFirstLaunch = 1767225600;
const std::string kScripts = std::string(QUILLORA_TEST_SOURCE_DIR) + "/gachahost/scripts/";
const std::string kScenarioScripts = std::string(QUILLORA_TEST_SOURCE_DIR) + "/scenario/scripts/";

// These tests judge what runs of the host leave in the store. The sanitized host walks the same
// path in the gacha scenario; more runs of it on the software rasteriser would take minutes.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif

std::vector<std::string> hostArguments(const std::string& dataDir, const std::string& script) {
    return {QUILLORA_HOST_BINARY,
            "--headless",
            "--no-sdk",
            "--abort-on-assert",
            "--frame",
            "320x480",
            "--lang",
            "en",
            "--seed",
            "1",
            "--data",
            dataDir,
            "--clock",
            std::to_string(kFirstLaunch),
            "--script",
            script};
}

// Starts the host in `workDir` (where its dumps land), its standard error appended to a file there.
pid_t startHost(const std::string& workDir, const std::string& dataDir, const std::string& script) {
    std::vector<std::string> arguments = hostArguments(dataDir, script);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (workDir + "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string previous = fs::current_path();
    fs::current_path(workDir);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    fs::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int waitForHost(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runHost(const std::string& workDir, const std::string& dataDir, const std::string& script) {
    pid_t pid = startHost(workDir, dataDir, script);
    return pid < 0 ? -1 : waitForHost(pid);
}

std::string savedProfileText(const std::string& dataDir) {
    testsupport::HostStore store(dataDir);
    qe::String* stored = store->getStringFromKey("myProfile");
    return stored ? PlayerProfile::urlDecode(stored->getString()) : std::string();
}

struct Balance {
    int coin = 0, gem = 0;
    std::multiset<std::string> owned;
};

Balance balanceOf(const std::string& profileText) {
    rapidjson::Document profile;
    profile.Parse(profileText.c_str());
    Balance balance;
    if (!profile.IsObject()) return balance;
    balance.coin = profile["coin"].GetInt();
    balance.gem = profile["gem"].GetInt();
    for (const auto& item : profile["InventoryAvatarItemRoot"].GetArray())
        balance.owned.insert(item["item_id"].GetString());
    return balance;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every picture and text drawn in the subtree of a dumped node.
void collectLook(const rapidjson::Value& node, std::multiset<std::string>& look) {
    if (!node["visible"].GetBool()) return;
    if (node.HasMember("image")) look.insert(node["image"].GetString());
    if (node.HasMember("text")) look.insert(node["text"].GetString());
    if (node.HasMember("children"))
        for (const auto& child : node["children"].GetArray()) collectLook(child, look);
}

const rapidjson::Value* findClass(const rapidjson::Value& node, const std::string& name) {
    if (node["class"].GetString() == name) return &node;
    if (node.HasMember("children"))
        for (const auto& child : node["children"].GetArray())
            if (const rapidjson::Value* found = findClass(child, name)) return found;
    return nullptr;
}

// The reel's window: the scroll view one icon large; what it shows is the icon filling it.
std::multiset<std::string> reelWindowLook(const rapidjson::Value& node) {
    std::multiset<std::string> look;
    if (node["class"].GetString() == std::string("CustomScrollView") && node["width"].GetDouble() == 75 &&
        node["height"].GetDouble() == 80) {
        const double x = node["x"].GetDouble(), y = node["y"].GetDouble();
        for (const auto& container : node["children"].GetArray())
            for (const auto& icon : container["children"].GetArray())
                if (std::abs(icon["x"].GetDouble() - x) < 0.5 && std::abs(icon["y"].GetDouble() - y) < 0.5)
                    collectLook(icon, look);
        return look;
    }
    if (node.HasMember("children"))
        for (const auto& child : node["children"].GetArray()) {
            look = reelWindowLook(child);
            if (!look.empty()) return look;
        }
    return look;
}

TEST(GachaHost, TheReelAndThePopupShowThePrizeTheProfileKeepsAcrossARelaunch) {
    if (kSanitizedBuild) GTEST_SKIP() << "the gacha scenario runs the sanitized host";
    testsupport::useBuiltGameData();
    testsupport::TemporaryDirectory dir;
    const std::string data = dir.path() + "data";
    ASSERT_EQ(runHost(dir.path(), data, kScenarioScripts + "gacha_spin.qs"), 0) << readFile(dir.path() + "stderr.txt");
    // What a new player starts with.
    PlayerProfile* newPlayer = PlayerProfile::createWithID("newPlayer");
    newPlayer->newProfile();
    const Balance before = balanceOf(newPlayer->parseProfileToJson());
    const Balance after = balanceOf(savedProfileText(data));

    // Exactly one prize: a new item, or the coins or gems of a pack, and the price taken.
    std::vector<std::string> newItems;
    std::multiset<std::string> remaining = after.owned;
    for (const std::string& id : before.owned) remaining.erase(remaining.find(id));
    newItems.assign(remaining.begin(), remaining.end());
    const int coinGain = after.coin - before.coin, gemGain = after.gem - (before.gem - 100);
    ASSERT_EQ(newItems.size() + (coinGain > 0) + (gemGain > 0), 1u)
        << "items " << newItems.size() << ", coins +" << coinGain << ", gems +" << gemGain;

    rapidjson::Document dump;
    dump.Parse(readFile(dir.path() + "gacha_prize.json").c_str());
    ASSERT_TRUE(dump.IsObject());
    const rapidjson::Value* popup = findClass(dump, "RewardPopup");
    ASSERT_NE(popup, nullptr);
    std::multiset<std::string> shown;
    collectLook(*popup, shown);
    const std::multiset<std::string> reel = reelWindowLook(dump);
    std::string expected;
    if (!newItems.empty()) {
        const std::string& id = newItems.front();
        expected = "avatar/female/items_icon/" + id.substr(0, id.rfind('_')) + "/icon_" + id + ".png";
    } else {
        expected = std::to_string(coinGain > 0 ? coinGain : gemGain);  // the pack's amount
    }
    EXPECT_EQ(shown.count(expected), 1u) << expected;
    EXPECT_EQ(reel.count(expected), 1u) << expected;

    ASSERT_EQ(runHost(dir.path(), data, kScripts + "relaunch.qs"), 0) << readFile(dir.path() + "stderr.txt");
    const Balance relaunched = balanceOf(savedProfileText(data));
    EXPECT_EQ(relaunched.owned, after.owned);
    EXPECT_EQ(relaunched.gem, after.gem);
    EXPECT_EQ(relaunched.coin, after.coin);
}

constexpr int kKills = 15;

TEST(GachaHost, AHostKilledDuringASpinLeavesTheProfileBeforeOrAfterIt) {
    if (kSanitizedBuild) GTEST_SKIP() << "the gacha scenario runs the sanitized host";
    testsupport::useBuiltGameData();
    testsupport::TemporaryDirectory dir;
    const std::string start = dir.path() + "start";
    ASSERT_TRUE(dir.writeFile("first.qs", "wait 2\nquit\n"));
    ASSERT_EQ(runHost(dir.path(), start, dir.path() + "first.qs"), 0);
    {
        testsupport::HostStore store(start);
        qe::Dictionary* profile = store.profile();
        ASSERT_NE(profile, nullptr);
        profile->setObject(Number<int>::numberWithValue(5000), "gem");
        ASSERT_TRUE(store.saveProfile(profile));
    }
    const std::string before = savedProfileText(start);

    // The same seed, clock and script always make the same spin, so one whole run shows the
    // state after it.
    const std::string whole = dir.path() + "whole";
    fs::copy(start, whole, fs::copy_options::recursive);
    const auto began = std::chrono::steady_clock::now();
    ASSERT_EQ(runHost(dir.path(), whole, kScripts + "spin_once.qs"), 0) << readFile(dir.path() + "stderr.txt");
    const double runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const std::string after = savedProfileText(whole);
    ASSERT_NE(after, before);
    EXPECT_LE(balanceOf(after).gem, balanceOf(before).gem - 40) << "the price was taken";

    std::mt19937 random(20261225);
    int killedAtWrite = 0, sawBefore = 0, sawAfter = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const std::string data = dir.path() + "kill" + std::to_string(kill);
        fs::copy(start, data, fs::copy_options::recursive);
        // The kernel queues every write into the store's write-ahead log (each commit writes its
        // pages there), so no write of the run is missed however short it is.
        const int watch = inotify_init1(IN_NONBLOCK);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, (data + "/database").c_str(), IN_MODIFY), 0);
        pid_t host = startHost(dir.path(), data, kScripts + "spin_once.qs");
        ASSERT_GT(host, 0);
        // Three kinds of moment: as the first write of the run begins, at a later write into the
        // log (inside a commit or between two), or at any time of the run.
        const int moment = kill % 3;
        const int logWritesBeforeKill = moment == 0 ? 1 : std::uniform_int_distribution<int>(2, 24)(random);
        int logWrites = 0;
        const auto deadline =
            std::chrono::steady_clock::now() +
            std::chrono::duration<double>(std::uniform_real_distribution<double>(0, runSeconds)(random));
        bool exited = false, due = false;
        while (!due) {
            int status = 0;
            if (waitpid(host, &status, WNOHANG) == host) {
                exited = true;
                break;
            }
            alignas(inotify_event) char events[4096];
            for (ssize_t n; (n = read(watch, events, sizeof events)) > 0;)
                for (char* at = events; at < events + n;
                     at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len) {
                    auto* event = reinterpret_cast<inotify_event*>(at);
                    const bool isLog = event->len && std::string(event->name) == "dynamic_table.se-wal";
                    if (isLog && moment != 2 && ++logWrites == logWritesBeforeKill) due = true;
                }
            if (moment == 2 && std::chrono::steady_clock::now() >= deadline) due = true;
            if (!due) std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        close(watch);
        if (!exited) {
            ::kill(host, SIGKILL);
            waitpid(host, nullptr, 0);
            killedAtWrite += moment != 2;
        }
        const std::string saved = savedProfileText(data);
        EXPECT_TRUE(saved == before || saved == after) << "a profile neither before nor after the spin";
        sawBefore += saved == before;
        sawAfter += saved == after;
        fs::remove_all(data);
    }
    EXPECT_GT(killedAtWrite, 0);
    EXPECT_GT(sawBefore, 0);
    EXPECT_GT(sawAfter, 0);
}

}  // namespace
