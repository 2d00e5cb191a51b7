// Start-up loading of every avatar item (AvatarItem::createItemDictionary, the whole work of
// loadAllAvatarItem) on the shipped catalogue and on one ten times its size. Baseline, alternated
// with it in the same iterations (PairedTiming): the same statements in one read transaction on a
// bare SQLCipher connection to the same file, every column of every row copied into plain structs.
// The loader as it was (one colour and one parts statement per item) is measured against the same
// baseline, so old and new figures come from one run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Database/DBManager.h"
#include "Classes/Database/Database.h"
#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/SqlCipherFile.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/AvatarItemCatalogue.h"
#include "bench/PairedTiming.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/AvatarItemReference.h"

namespace fs = std::filesystem;

namespace {

// Every column of the four tables the loader reads, as they come.
struct PlainItem {
    std::string itemID, iconPath;
    // The order of these fields is also the order of the braces in readPlain, which fills the
    // struct by position; a field moved here must move there too.
    int categoryID, subID, shopID, levelUnlock, coin, gem, sexyIndex, rarity, isDefaultOutfit, isDefault;
};
struct PlainItemColour {
    std::string itemID;
    int rgb, method;
};
// Keyed by category instead of item, so one row can serve many items.
struct PlainCategoryColour {
    int categoryID, rgb, method;
};
struct PlainPart {
    std::string itemID, partName;
};
// The reader appends to these vectors and does not clear them, so a caller that reads twice must
// start from an empty catalogue.
struct PlainCatalogue {
    std::vector<PlainItem> items;
    std::vector<PlainItemColour> itemColours;
    std::vector<PlainCategoryColour> categoryColours;
    std::vector<PlainPart> parts;
    size_t rows() const { return items.size() + itemColours.size() + categoryColours.size() + parts.size(); }
};

// Runs `sql` and hands each row to `read` with a column lookup by name, resolved once.
template <class Read>
void readRows(sqlite3* connection, const char* sql, Read read) {
    // The reader is called once with a null row before any stepping, then once per row. It has to
    // tell the two apart and return early on the null one.
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    // A linear search by name, giving -1 when the result has no such column. It is cheap enough
    // because readers call it only on the null row.
    const auto column = [statement](const char* name) {
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            if (std::string(sqlite3_column_name(statement, i)) == name) return i;
        return -1;
    };
    // Column names are known as soon as the statement is prepared, so this works for an empty
    // table too and keeps string comparisons out of the row loop.
    read(nullptr, column);  // resolves the columns
    while (sqlite3_step(statement) == SQLITE_ROW) read(statement, column);
    sqlite3_finalize(statement);
}

// Copies the value, since SQLite's pointer lasts only until the next step or finalise. The text is
// fetched before its length so that the byte count belongs to the UTF-8 form, and a NULL column
// becomes an empty string.
std::string text(sqlite3_stmt* statement, int column) {
    const unsigned char* value = sqlite3_column_text(statement, column);
    return value ? std::string(reinterpret_cast<const char*>(value), size_t(sqlite3_column_bytes(statement, column)))
                 : std::string();
}

// Performs the baseline: the loader's own four SQL texts, run one after another. The surrounding
// transaction gives them a single snapshot and spares each statement a read lock of its own.
void readPlain(sqlite3* connection, PlainCatalogue& out) {
    sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr);
    // Shared by the four readers below. Each overwrites the entries it uses on its null row,
    // before its first real row arrives, so indices of the previous statement are not carried
    // over.
    int c[12] = {};
    readRows(connection, AvatarItemCatalogue::kItemsSql, [&](sqlite3_stmt* row, auto column) {
        if (!row) {
            // Position in this list is the index into c: "default" is c[10] and fills
            // isDefaultOutfit, while "is_default" is c[11] and fills isDefault.
            const char* names[12] = {"item_id", "icon_path", "cat_id",     "sub_id", "shop_id", "level_unlock",
                                     "coin",    "gem",       "sexy_index", "rarity", "default", "is_default"};
            for (int i = 0; i < 12; ++i) c[i] = column(names[i]);
            return;
        }
        out.items.push_back(
            {text(row, c[0]), text(row, c[1]), sqlite3_column_int(row, c[2]), sqlite3_column_int(row, c[3]),
             sqlite3_column_int(row, c[4]), sqlite3_column_int(row, c[5]), sqlite3_column_int(row, c[6]),
             sqlite3_column_int(row, c[7]), sqlite3_column_int(row, c[8]), sqlite3_column_int(row, c[9]),
             sqlite3_column_int(row, c[10]), sqlite3_column_int(row, c[11])});
    });
    readRows(connection, AvatarItemCatalogue::kItemColoursSql, [&](sqlite3_stmt* row, auto column) {
        if (!row) {
            c[0] = column("item_id"), c[1] = column("rgb_int_24"), c[2] = column("method");
            return;
        }
        out.itemColours.push_back({text(row, c[0]), sqlite3_column_int(row, c[1]), sqlite3_column_int(row, c[2])});
    });
    readRows(connection, AvatarItemCatalogue::kCategoryColoursSql, [&](sqlite3_stmt* row, auto column) {
        if (!row) {
            c[0] = column("cat_id"), c[1] = column("rgb_int_24"), c[2] = column("method");
            return;
        }
        out.categoryColours.push_back(
            {sqlite3_column_int(row, c[0]), sqlite3_column_int(row, c[1]), sqlite3_column_int(row, c[2])});
    });
    readRows(connection, AvatarItemCatalogue::kPartsSql, [&](sqlite3_stmt* row, auto column) {
        if (!row) {
            c[0] = column("item_id"), c[1] = column("part_name");
            return;
        }
        out.parts.push_back({text(row, c[0]), text(row, c[1])});
    });
    // By now readRows has finalised each statement, so none is still reading when the transaction
    // ends.
    sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
}

// One catalogue file behind its own DBManager (not the process-wide one, which other benchmarks of
// this binary point elsewhere) and behind a bare connection for the baseline.
struct Catalogue {
    // Both pointers are owned, but the struct is copied by value out of open(), so it has no
    // destructor; Catalogues frees them.
    DBManager* manager = nullptr;
    sqlite3* connection = nullptr;
};

// Owns a scratch package with the shipped catalogue and an enlarged copy of it, and keeps both
// open for the life of the process, so that opening and key derivation stay out of the timings.
struct Catalogues {
    std::string root;
    Catalogue shipped, tenfold;

    Catalogues() {
        char pattern[] = "/tmp/quillora-bench-items-XXXXXX";
        root = mkdtemp(pattern);
        const std::string package = root + "/package/database/";
        fs::create_directories(package);
        fs::create_directories(root + "/files");
        const std::string built = std::string(QUILLORA_BUILD_RESOURCES_DIR) + "/database/";
        fs::copy_file(built + "static_table.se", package + "static_table.se");
        // The enlarged catalogue starts as a second copy, so the build's own file is left as it
        // was.
        fs::copy_file(built + "static_table.se", package + "static_table_x10.se");
        fs::copy_file(built + "dynamic_table.se", package + "dynamic_table.se");
        if (!testsupport::makeTenfoldCatalogue(package + "static_table_x10.se")) std::abort();

        qe::FileUtils& files = qe::FileUtils::getInstance();
        // The resource root is process-wide. It points at the scratch package only while the
        // databases are created, then goes back for the other benchmarks.
        const std::string previousRoot = files.getResourceRoot();
        files.setResourceRoot(root + "/package");
        files.setWritablePath(root + "/files");
        // One dynamic database serves both managers; they differ only in the static one.
        Database* dynamic = Database::create("dynamic_table", true);
        shipped = open(dynamic, "static_table");
        tenfold = open(dynamic, "static_table_x10");
        files.setResourceRoot(previousRoot);
        qe::AutoreleasePool::getInstance().drain();
    }
    ~Catalogues() {
        // Managers and connections are closed before the directory holding their files is removed.
        for (Catalogue* catalogue : {&shipped, &tenfold}) {
            delete catalogue->manager;
            sqlite3_close(catalogue->connection);
        }
        fs::remove_all(root);
    }
    static Catalogue open(Database* dynamic, const char* name) {
        Catalogue catalogue;
        Database* database = Database::create(name, false);
        catalogue.manager = new DBManager(dynamic, database);
        // Opened on the path the manager's database uses, so both sides of the comparison read the
        // same file. Read-only is enough for the baseline.
        sqlite3_open_v2(database->getLocalPath().c_str(), &catalogue.connection, SQLITE_OPEN_READONLY, nullptr);
        // SQLCipher needs the key before the first read. Without it the baseline would read no
        // rows, so the run stops here.
        if (!SqlCipherFile::applyKey(catalogue.connection, DatabaseSettings::getPassphrase())) std::abort();
        return catalogue;
    }
    // The size is the benchmark argument: 10 selects the enlarged catalogue, and other values fall
    // back to the shipped one.
    const Catalogue& forSize(int64_t size) const { return size == 10 ? tenfold : shipped; }
};

Catalogues& catalogues() {
    static Catalogues instance;
    return instance;
}

template <class Load>
void runBesidePlainRows(benchmark::State& state, Load load) {
    // The first call builds the catalogues here, ahead of the timed loop.
    const Catalogue& catalogue = catalogues().forSize(state.range(0));
    bench::PairedTiming timing;
    PlainCatalogue plain;
    size_t items = 0, rows = 0;
    for (auto _ : state) {
        timing.baseline([&] { readPlain(catalogue.connection, plain); });
        rows = plain.rows();
        // Emptied between the two timed parts: the next baseline starts without rows or spare
        // capacity, and freeing the old ones is charged to neither side.
        plain = PlainCatalogue();
        timing.measured([&] { items = load(catalogue.manager)->count(); });
        // The loaded items are let go after the measured part, so their destruction does not count
        // as loading.
        qe::AutoreleasePool::getInstance().drain();
    }
    // Must come before the per-item figure, which reads the thread_cpu_us counter back: 5,000 µs
    // over 1,000 items would give 5.
    timing.report(state);
    state.counters["items"] = double(items);
    state.counters["rows"] = double(rows);
    state.counters["us_per_item"] = state.counters["thread_cpu_us"] / double(items);
}

void BM_LoadAllAvatarItem(benchmark::State& state) { runBesidePlainRows(state, AvatarItem::createItemDictionary); }

void BM_LoadAllAvatarItemPerItem(benchmark::State& state) {
    runBesidePlainRows(state, testsupport::createItemDictionaryPerItem);
}

// No manual time is set here, so the library's own time column spans both halves of an iteration;
// the separate figures are in the counters.
BENCHMARK(BM_LoadAllAvatarItem)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAllAvatarItemPerItem)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
