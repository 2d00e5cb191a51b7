// What encryption costs the metadata store: one committed write through DBManager on the
// encrypted store, beside the same transaction and statement on an unencrypted database through
// the same library (SQLCipher without a key is plain SQLite), and the start-up opening of both
// databases with their key derivation beside opening plain copies.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <memory>
#include <string>

#include "Classes/Database/DBManager.h"
#include "Classes/Database/Database.h"
#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/SqlCipherFile.h"
#include "bench/OldMetadataStore.h"
#include "bench/PairedTiming.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

const char* kSchema =
    "CREATE TABLE metadata (key TEXT UNIQUE, value_int INTEGER, value_bool INTEGER, value_text TEXT,"
    " value_float REAL);";
// Value sizes: a switch or counter, and about the size of a saved profile.
constexpr int kSmallValue = 8;
constexpr int kProfileValue = 6000;

// The packaged databases of the build as the package, a scratch files directory, and stores of
// the same schema made directly for the raw statement runs; removed at exit.
struct Scratch {
    std::string root;
    Scratch() {
        // QUILLORA_BENCH_DIR=/dev/shm takes the disk's flush time out and leaves the cipher's cost.
        const char* base = std::getenv("QUILLORA_BENCH_DIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/quillora-bench-db-XXXXXX";
        root = mkdtemp(&pattern[0]);
        fs::create_directories(root + "/files");
        fs::create_directories(root + "/raw");
        qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
        qe::FileUtils::getInstance().setWritablePath(root + "/files");
        make(root + "/raw/dynamic_table.se", true);
        make(root + "/raw/dynamic_table.db", false);
        // Plain copies of the packaged catalogue for the opening baseline.
        fs::copy_file(std::string(QUILLORA_BUILD_RESOURCES_DIR) + "/database/static_table.se",
                      root + "/raw/static_table.se");
        sqlite3* connection = nullptr;
        sqlite3_open((root + "/raw/static_table.se").c_str(), &connection);
        SqlCipherFile::applyKey(connection, DatabaseSettings::getPassphrase());
        std::string attach = "ATTACH DATABASE '" + root +
                             "/raw/static_table.db' AS plain KEY '';"
                             "SELECT sqlcipher_export('plain'); DETACH DATABASE plain;";
        sqlite3_exec(connection, attach.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(connection);
    }
    ~Scratch() { fs::remove_all(root); }
    static void make(const std::string& path, bool encrypted) {
        sqlite3* connection = nullptr;
        sqlite3_open(path.c_str(), &connection);
        if (encrypted) SqlCipherFile::applyKey(connection, DatabaseSettings::getPassphrase());
        sqlite3_exec(connection, "PRAGMA page_size = 1024;", nullptr, nullptr, nullptr);
        sqlite3_exec(connection, kSchema, nullptr, nullptr, nullptr);
        sqlite3_close(connection);
    }
};

Scratch& scratch() {
    static Scratch instance;
    return instance;
}

// The statement sequence of one metadata write, on any connection.
bool rawWrite(sqlite3* connection, const std::string& key, const std::string& value) {
    sqlite3_exec(connection, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, "INSERT OR REPLACE INTO metadata (key,value_text) VALUES (?,?)", -1, &statement,
                       nullptr);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    bool ok = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return sqlite3_exec(connection, "END TRANSACTION", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

void BM_MetadataWrite_Plain(benchmark::State& state) {
    sqlite3* connection = nullptr;
    sqlite3_open((scratch().root + "/raw/dynamic_table.db").c_str(), &connection);
    const std::string value(static_cast<size_t>(state.range(0)), 'p');
    for (auto _ : state) benchmark::DoNotOptimize(rawWrite(connection, "myProfile", value));
    sqlite3_close(connection);
    state.counters["writes_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MetadataWrite_Plain)->Arg(kSmallValue)->Arg(kProfileValue)->UseRealTime();

void BM_MetadataWrite_EncryptedRaw(benchmark::State& state) {
    sqlite3* connection = nullptr;
    sqlite3_open((scratch().root + "/raw/dynamic_table.se").c_str(), &connection);
    SqlCipherFile::applyKey(connection, DatabaseSettings::getPassphrase());
    const std::string value(static_cast<size_t>(state.range(0)), 'p');
    for (auto _ : state) benchmark::DoNotOptimize(rawWrite(connection, "myProfile", value));
    sqlite3_close(connection);
    state.counters["writes_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MetadataWrite_EncryptedRaw)->Arg(kSmallValue)->Arg(kProfileValue)->UseRealTime();

void BM_MetadataWrite_DBManager(benchmark::State& state) {
    scratch();
    auto manager =
        std::make_unique<DBManager>(Database::create("dynamic_table", true), Database::create("static_table", false));
    const std::string value(static_cast<size_t>(state.range(0)), 'p');
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager->setValueForKey(value, "myProfile"));
        qe::AutoreleasePool::getInstance().drain();
    }
    state.counters["writes_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MetadataWrite_DBManager)->Arg(kSmallValue)->Arg(kProfileValue)->UseRealTime();

// Old against new in one run, alternated inside each iteration: the store's commit as it was
// (rollback journal, every statement prepared afresh) beside DBManager's commit now (write-ahead
// log synced at every commit, statements reused). The commits run back to back, so the log is
// copied into the file only when it reaches the library's automatic checkpoint, inside a commit
// and timed with it; the game's own checkpoints come when it is idle.
void BM_MetadataCommit_OldAgainstNew(benchmark::State& state) {
    scratch();
    auto manager =
        std::make_unique<DBManager>(Database::create("dynamic_table", true), Database::create("static_table", false));
    bench::OldMetadataStore old(scratch().root + "/raw/old_journal.se");
    const std::string value(static_cast<size_t>(state.range(0)), 'p');
    bench::PairedTiming timing;
    for (auto _ : state) {
        timing.baseline([&] { benchmark::DoNotOptimize(old.write("myProfile", value)); });
        state.SetIterationTime(
            timing.measured([&] { benchmark::DoNotOptimize(manager->setValueForKey(value, "myProfile")); }));
        qe::AutoreleasePool::getInstance().drain();
    }
    timing.report(state);
}
BENCHMARK(BM_MetadataCommit_OldAgainstNew)->Arg(kSmallValue)->Arg(kProfileValue)->UseManualTime();

// The journal's share: the old statement sequence over the write-ahead log against the same over
// the rollback journal.
void BM_MetadataCommit_JournalOnly(benchmark::State& state) {
    scratch();
    bench::OldMetadataStore old(scratch().root + "/raw/old_journal_2.se");
    bench::OldMetadataStore wal(scratch().root + "/raw/old_statements_wal.se", "WAL");
    const std::string value(static_cast<size_t>(state.range(0)), 'p');
    bench::PairedTiming timing;
    for (auto _ : state) {
        timing.baseline([&] { benchmark::DoNotOptimize(old.write("myProfile", value)); });
        state.SetIterationTime(timing.measured([&] { benchmark::DoNotOptimize(wal.write("myProfile", value)); }));
    }
    timing.report(state);
}
BENCHMARK(BM_MetadataCommit_JournalOnly)->Arg(kSmallValue)->Arg(kProfileValue)->UseManualTime();

// A read of one value: prepared afresh and finalised (the old way, without the result set the
// game built around it, so the baseline is if anything faster than the old game) beside
// DBManager's read now, on a kept statement.
void BM_MetadataRead_OldAgainstNew(benchmark::State& state) {
    scratch();
    auto manager =
        std::make_unique<DBManager>(Database::create("dynamic_table", true), Database::create("static_table", false));
    bench::OldMetadataStore old(scratch().root + "/raw/old_journal_read.se");
    const std::string value(static_cast<size_t>(state.range(0)), 'p');
    if (!old.write("myProfile", value) || !manager->setValueForKey(value, "myProfile")) std::abort();
    bench::PairedTiming timing;
    std::string read;
    for (auto _ : state) {
        timing.baseline([&] { benchmark::DoNotOptimize(old.read("myProfile", read)); });
        state.SetIterationTime(
            timing.measured([&] { benchmark::DoNotOptimize(manager->getStringFromKey("myProfile")); }));
        qe::AutoreleasePool::getInstance().drain();
    }
    timing.report(state);
}
BENCHMARK(BM_MetadataRead_OldAgainstNew)->Arg(kSmallValue)->Arg(kProfileValue)->UseManualTime();

// The statements' share of a read: the old sequence over a store already in the write-ahead log's
// mode against DBManager's read on a kept statement.
void BM_MetadataRead_StatementsOnly(benchmark::State& state) {
    scratch();
    auto manager =
        std::make_unique<DBManager>(Database::create("dynamic_table", true), Database::create("static_table", false));
    bench::OldMetadataStore wal(scratch().root + "/raw/old_statements_wal_read.se", "WAL");
    const std::string value(static_cast<size_t>(state.range(0)), 'p');
    if (!wal.write("myProfile", value) || !manager->setValueForKey(value, "myProfile")) std::abort();
    bench::PairedTiming timing;
    std::string read;
    for (auto _ : state) {
        timing.baseline([&] { benchmark::DoNotOptimize(wal.read("myProfile", read)); });
        state.SetIterationTime(
            timing.measured([&] { benchmark::DoNotOptimize(manager->getStringFromKey("myProfile")); }));
        qe::AutoreleasePool::getInstance().drain();
    }
    timing.report(state);
}
BENCHMARK(BM_MetadataRead_StatementsOnly)->Arg(kSmallValue)->Arg(kProfileValue)->UseManualTime();

void BM_OpenBoth_Plain(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* name : {"dynamic_table", "static_table"}) {
            sqlite3* connection = nullptr;
            sqlite3_open_v2((scratch().root + "/raw/" + name + ".db").c_str(), &connection, SQLITE_OPEN_READWRITE,
                            nullptr);
            benchmark::DoNotOptimize(
                sqlite3_exec(connection, "SELECT * FROM sqlite_master;", nullptr, nullptr, nullptr));
            sqlite3_close(connection);
        }
    }
}
BENCHMARK(BM_OpenBoth_Plain)->Unit(benchmark::kMicrosecond)->UseRealTime();

// As at start-up: the catalogue copied afresh from the package, both keyed and checked.
void BM_OpenBoth_Encrypted(benchmark::State& state) {
    scratch();
    for (auto _ : state) {
        DBManager manager(Database::create("dynamic_table", true), Database::create("static_table", false));
        benchmark::DoNotOptimize(manager.getStaticDatabase()->isOpen());
        qe::AutoreleasePool::getInstance().drain();
    }
}
BENCHMARK(BM_OpenBoth_Encrypted)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Both files opened and keyed as the game does, without the package copy; with the page check
// every opening adds (every page read and verified once) when `checkPages` is set.
void openAndKeyBoth(benchmark::State& state, bool checkPages) {
    scratch();
    for (auto _ : state) {
        for (const char* name : {"dynamic_table", "static_table"}) {
            sqlite3* connection = nullptr;
            sqlite3_open_v2((scratch().root + "/raw/" + name + ".se").c_str(), &connection, SQLITE_OPEN_READWRITE,
                            nullptr);
            benchmark::DoNotOptimize(SqlCipherFile::applyKey(connection, DatabaseSettings::getPassphrase()));
            if (checkPages)
                benchmark::DoNotOptimize(sqlite3_exec(connection, "PRAGMA quick_check;", nullptr, nullptr, nullptr));
            sqlite3_close(connection);
        }
    }
}

// The key derivation and the check alone.
void BM_OpenBoth_KeyOnly(benchmark::State& state) { openAndKeyBoth(state, false); }
BENCHMARK(BM_OpenBoth_KeyOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same with the page check, so a damaged file is found before the game reads from it.
void BM_OpenBoth_KeyAndPageCheck(benchmark::State& state) { openAndKeyBoth(state, true); }
BENCHMARK(BM_OpenBoth_KeyAndPageCheck)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
