#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <string>

#include "Classes/Database/DBManager.h"
#include "Classes/Database/Database.h"
#include "Classes/Database/StorageFaults.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Scheduler.h"
#include "engine/base/String.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/support/ReportingChild.h"

namespace {

constexpr int kTextKeys = 8;
// Every this many steps the writer checkpoints, alternately as in the background (the log
// emptied) and as when idle (what can be copied without waiting).
constexpr int kStepsPerCheckpoint = 4;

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

// What the writer tells the test, one record per confirmed commit or checkpoint edge.
struct Report {
    enum Kind : int { Text, Group, CheckpointBegins, CheckpointEnds, Dying } kind;
    int n;
};

// Where the writer kills itself: at the countdown's end of one kind of file operation. In the
// write-ahead log's mode the store's own file is written only by checkpoints, so its writes and
// syncs are moments inside one; the log's writes are moments inside a commit.
struct KillPoint {
    enum Where { Anywhere, FileWrite, FileSync, LogWrite } where = Anywhere;
    int countdown = 0;
    int pipe = -1;
};
KillPoint killPoint;

[[noreturn]] void dieHere() {
    Report report{Report::Dying, 0};
    if (write(killPoint.pipe, &report, sizeof report) != sizeof report) _exit(5);
    raise(SIGKILL);
    _exit(6);
}

// A file layer over the game's own that counts down to the kill point (the writer's process only).
namespace killer {

sqlite3_vfs* below = nullptr;
sqlite3_vfs layer;

struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool isStoreFile;
    bool isLog;
};

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

void countDown(KillPoint::Where where) {
    if (killPoint.where == where && --killPoint.countdown == 0) dieHere();
}

int close(sqlite3_file* f) { return real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK; }
int read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    auto* file = reinterpret_cast<File*>(f);
    if (file->isStoreFile) countDown(KillPoint::FileWrite);
    if (file->isLog) countDown(KillPoint::LogWrite);
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int truncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int sync(sqlite3_file* f, int flags) {
    if (reinterpret_cast<File*>(f)->isStoreFile) countDown(KillPoint::FileSync);
    return real(f)->pMethods->xSync(real(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int lock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int unlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int checkReserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int control(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int characteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** memory) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, memory);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }

const sqlite3_io_methods methods = {
    2,        close,         read,    write,      truncate,        sync,   fileSize, lock,
    unlock,   checkReserved, control, sectorSize, characteristics, shmMap, shmLock,  shmBarrier,
    shmUnmap, nullptr,       nullptr};

int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->base.pMethods = nullptr;
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->real->pMethods = nullptr;
    const std::string path = name ? name : "";
    file->isStoreFile = (flags & SQLITE_OPEN_MAIN_DB) && path.find("dynamic_table.se") != std::string::npos;
    file->isLog = (flags & SQLITE_OPEN_WAL) != 0;
    int rc = below->xOpen(below, name, file->real, flags, outFlags);
    if (rc == SQLITE_OK && file->real->pMethods) file->base.pMethods = &methods;
    return rc;
}

void install() {
    StorageFaults::installDatabaseFileLayer();
    below = sqlite3_vfs_find(nullptr);
    layer = *below;
    layer.zName = "kill-point";
    layer.szOsFile = static_cast<int>(sizeof(File)) + below->szOsFile;
    layer.pNext = nullptr;
    layer.xOpen = open;
    sqlite3_vfs_register(&layer, 1);
}

}  // namespace killer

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

    // Writes until killed, telling the pipe of every commit the store confirmed: one text, then
    // a group of three values that belong together, and now and then a checkpoint.
    [[noreturn]] void writeForever(int startAt, int pipeOut) {
        killPoint.pipe = pipeOut;
        killer::install();
        auto store = openStore();
        const auto tell = [pipeOut](Report::Kind kind, int n) {
            Report report{kind, n};
            if (write(pipeOut, &report, sizeof report) != sizeof report) _exit(4);
        };
        for (int n = startAt;; ++n) {
            if (!store->setValueForKey(valueFor(n), "text" + std::to_string(n % kTextKeys))) _exit(2);
            tell(Report::Text, n);
            if (!store->writeTogether([&] {
                    return store->setValueForKey(n, "counter") && store->setValueForKey(-n, "negated") &&
                           store->setValueForKey(valueFor(n), "counter_text");
                }))
                _exit(3);
            tell(Report::Group, n);
            if (n % kStepsPerCheckpoint) continue;
            tell(Report::CheckpointBegins, n);
            if (n / kStepsPerCheckpoint % 2) {
                if (!store->checkpointNow()) _exit(7);
            } else {
                qe::Scheduler::getInstance().update(DBManager::kIdleCheckpointSeconds + 0.5f);
            }
            tell(Report::CheckpointEnds, n);
            qe::AutoreleasePool::getInstance().drain();
        }
    }
};

TEST_F(KillWhileWriting, EveryConfirmedCommitIsReadBackWholeAfterSigkillAnywhereEvenInACheckpoint) {
    std::mt19937 random(12345);
    int lastText = 0, lastGroup = 0, killedInCheckpoint = 0, killedAtPoint = 0;
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        killPoint = KillPoint{};
        killPoint.where = static_cast<KillPoint::Where>(round % 4);
        const int limits[] = {1, 40, 4, 60};
        killPoint.countdown = 1 + static_cast<int>(random() % limits[killPoint.where]);
        testsupport::ReportingChild child([&](int reportFd) { writeForever(lastGroup + 1, reportFd); });
        ASSERT_TRUE(child.started());

        bool inCheckpoint = false, died = false;
        const auto take = [&](const Report& report) {
            switch (report.kind) {
                case Report::Text: lastText = report.n; break;
                case Report::Group: lastGroup = report.n; break;
                case Report::CheckpointBegins: inCheckpoint = true; break;
                case Report::CheckpointEnds: inCheckpoint = false; break;
                case Report::Dying: died = true; break;
            }
        };
        Report report{};
        // Killed from here at a random moment once under way, or by itself at its kill point
        // (with a deadline, so a point never reached cannot hang the test).
        if (killPoint.where == KillPoint::Anywhere) {
            if (read(child.reports(), &report, sizeof report) == sizeof report) take(report);
            usleep(static_cast<useconds_t>(random() % 20000));
        } else {
            pollfd readable{child.reports(), POLLIN, 0};
            while (!died && poll(&readable, 1, 10000) > 0 &&
                   read(child.reports(), &report, sizeof report) == sizeof report)
                take(report);
            EXPECT_TRUE(died) << "round " << round << ": the kill point was never reached";
        }
        const int status = child.killAndReap();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
        while (read(child.reports(), &report, sizeof report) == sizeof report) take(report);
        killedInCheckpoint += inCheckpoint;
        killedAtPoint += died;

        auto store = openStore();
        ASSERT_TRUE(store->getDynamicDatabase()->isOpen()) << "round " << round;  // every page checked
        Number<int>* counter = store->getIntFromKey("counter");
        ASSERT_NE(counter, nullptr) << "round " << round;
        // Nothing the store confirmed is lost; at most the one group in flight is ahead.
        const int n = counter->getValue();
        EXPECT_GE(n, lastGroup) << "round " << round;
        EXPECT_LE(n, lastGroup + 1) << "round " << round;
        // A group is there whole or not at all.
        EXPECT_EQ(store->getIntFromKey("negated")->getValue(), -n) << "round " << round;
        EXPECT_EQ(store->getStringFromKey("counter_text")->getString(), valueFor(n)) << "round " << round;
        // The last confirmed text is there as written (the text in flight goes to another key).
        EXPECT_EQ(store->getStringFromKey("text" + std::to_string(lastText % kTextKeys))->getString(),
                  valueFor(lastText))
            << "round " << round;
        for (int key = 0; key < kTextKeys; ++key) {
            qe::String* text = store->getStringFromKey("text" + std::to_string(key));
            if (text) {
                EXPECT_TRUE(isWhole(text->getString())) << "key " << key;
            }
        }
        lastGroup = n;
        store.reset();
        qe::AutoreleasePool::getInstance().drain();
    }
    EXPECT_GE(lastGroup, kRounds);
    // The kill points inside the store's file are only ever reached inside checkpoints.
    EXPECT_GE(killedInCheckpoint, kRounds / 4 * 2) << killedAtPoint << " kills at their point";
}

}  // namespace
