#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <string>

#include "Classes/Database/DBManager.h"
#include "Classes/Database/Database.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/database/DatabaseFixture.h"

namespace {

constexpr int kTextKeys = 8;

// A value that shows whether it arrived whole: its length and filler are derived from its number.
std::string valueFor(int n) {
    size_t length = 500 + static_cast<size_t>(n % 3000);
    return std::to_string(n) + ":" + std::string(length, static_cast<char>('a' + n % 26)) + ":" +
           std::to_string(length);
}

bool isWhole(const std::string& value) {
    size_t first = value.find(':');
    if (first == std::string::npos) return false;
    int n = std::stoi(value.substr(0, first));
    return valueFor(n) == value;
}

class KillWhileWriting : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        writePackage("dynamic_table", kMetadataSchema);
        writePackage("static_table", "CREATE TABLE unused (a);");
    }
    std::unique_ptr<DBManager> openStore() {
        return std::make_unique<DBManager>(Database::create("dynamic_table", true),
                                           Database::create("static_table", false));
    }

    // Writes until killed; after each completed pair of writes the counter goes down the pipe.
    [[noreturn]] void writeForever(int startAt, int pipeOut) {
        auto store = openStore();
        for (int n = startAt;; ++n) {
            if (!store->setValueForKey(valueFor(n), "text" + std::to_string(n % kTextKeys))) _exit(2);
            if (!store->setValueForKey(n, "counter")) _exit(3);
            if (write(pipeOut, &n, sizeof n) != sizeof n) _exit(4);
        }
    }
};

TEST_F(KillWhileWriting, EveryKeyReadsBackWholeAfterSigkill) {
    std::mt19937 random(12345);
    int acknowledged = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeForever(acknowledged + 1, fds[1]);
        }
        close(fds[1]);
        // Once the writer is under way (its first write answered), kill it at a random moment.
        int n = 0;
        if (read(fds[0], &n, sizeof n) == sizeof n) acknowledged = n;
        usleep(static_cast<useconds_t>(random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
        while (read(fds[0], &n, sizeof n) == sizeof n) acknowledged = n;
        close(fds[0]);

        auto store = openStore();
        ASSERT_TRUE(store->getDynamicDatabase()->isOpen());
        Number<int>* counter = store->getIntFromKey("counter");
        ASSERT_NE(counter, nullptr);
        // Nothing a setter answered for is lost; at most the one write in flight is ahead.
        EXPECT_GE(counter->getValue(), acknowledged);
        EXPECT_LE(counter->getValue(), acknowledged + 1);
        acknowledged = counter->getValue();
        for (int key = 0; key < kTextKeys; ++key) {
            qe::String* text = store->getStringFromKey("text" + std::to_string(key));
            if (text) {
                EXPECT_TRUE(isWhole(text->getString())) << "key " << key;
            }
        }
        qe::AutoreleasePool::getInstance().drain();
    }
    EXPECT_GE(acknowledged, 12);
}

}  // namespace
