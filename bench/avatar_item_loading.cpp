// Start-up loading of every avatar item: AvatarItem's whole catalogue walk (one statement for the
// items, then a colour and a parts statement per item, and a prototype built for each) for the
// shipped catalogue and for one ten times larger, beside one joined statement that reads the same
// rows and builds nothing, in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "Classes/Database/DBManager.h"
#include "Classes/Database/Database.h"
#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/ResultSet.h"
#include "Classes/Database/SqlCipherFile.h"
#include "Classes/Item/AvatarItem.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// Nine more copies of every item, its parts and its own colours, under new ids.
const char* kTenfold = R"SQL(
CREATE TEMP TABLE seq (k INTEGER);
INSERT INTO seq VALUES (1), (2), (3), (4), (5), (6), (7), (8), (9);
CREATE TEMP TABLE items AS SELECT * FROM avatar_item;
CREATE TEMP TABLE parts AS SELECT * FROM avatar_item_parts;
CREATE TEMP TABLE colours AS SELECT * FROM item_color;
CREATE TEMP TABLE more_items AS SELECT * FROM items, seq;
UPDATE more_items SET item_id = item_id || '_copy' || k;
CREATE TEMP TABLE more_parts AS SELECT * FROM parts, seq;
UPDATE more_parts SET item_id = item_id || '_copy' || k;
CREATE TEMP TABLE more_colours AS SELECT * FROM colours, seq;
UPDATE more_colours SET item_id = item_id || '_copy' || k;
)SQL";

// The same rows AvatarItem reads (items; their colours, own or their category's; their parts),
// in one statement.
const char* kJoined = R"SQL(
SELECT a.item_id, a.cat_id, a.sub_id, c.cat_name, NULL, NULL, NULL FROM avatar_item a
  JOIN category c ON c.cat_id = a.cat_id
UNION ALL
SELECT a.item_id, NULL, NULL, NULL, ic.rgb_int_24, ic.method, NULL FROM avatar_item a
  JOIN category c ON c.cat_id = a.cat_id AND c.independent_color = 1 JOIN item_color ic ON ic.item_id = a.item_id
UNION ALL
SELECT a.item_id, NULL, NULL, NULL, cc.rgb_int_24, cc.method, NULL FROM avatar_item a
  JOIN category c ON c.cat_id = a.cat_id AND c.independent_color = 0 JOIN category_color cc ON cc.cat_id = a.cat_id
UNION ALL
SELECT p.item_id, NULL, NULL, NULL, NULL, NULL, p.part_name FROM avatar_item_parts p
  JOIN avatar_item a ON a.item_id = p.item_id
)SQL";

std::string columnsOf(sqlite3* connection, const char* table) {
    std::string columns;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, (std::string("PRAGMA table_info(") + table + ")").c_str(), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        columns += std::string(columns.empty() ? "\"" : ", \"") +
                   reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)) + "\"";
    }
    sqlite3_finalize(statement);
    return columns;
}

void makeTenfold(const std::string& path) {
    sqlite3* connection = nullptr;
    sqlite3_open(path.c_str(), &connection);
    SqlCipherFile::applyKey(connection, DatabaseSettings::getPassphrase());
    sqlite3_exec(connection, kTenfold, nullptr, nullptr, nullptr);
    for (auto [table, copy] : {std::pair{"avatar_item", "more_items"}, std::pair{"avatar_item_parts", "more_parts"},
                               std::pair{"item_color", "more_colours"}}) {
        std::string columns = columnsOf(connection, table);
        std::string sql =
            "INSERT INTO " + std::string(table) + " (" + columns + ") SELECT " + columns + " FROM " + copy;
        sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(connection);
}

// The shipped catalogue and a tenfold copy, each behind its own DBManager (not the process-wide
// one, which other benchmarks of this binary point elsewhere).
struct Catalogues {
    std::string root;
    DBManager* shipped = nullptr;
    DBManager* tenfold = nullptr;

    Catalogues() {
        char pattern[] = "/tmp/quillora-bench-items-XXXXXX";
        root = mkdtemp(pattern);
        const std::string package = root + "/package/database/";
        fs::create_directories(package);
        fs::create_directories(root + "/files");
        const std::string built = std::string(QUILLORA_BUILD_RESOURCES_DIR) + "/database/";
        fs::copy_file(built + "static_table.se", package + "static_table.se");
        fs::copy_file(built + "static_table.se", package + "static_table_x10.se");
        fs::copy_file(built + "dynamic_table.se", package + "dynamic_table.se");
        makeTenfold(package + "static_table_x10.se");

        qe::FileUtils& files = qe::FileUtils::getInstance();
        const std::string previousRoot = files.getResourceRoot();
        files.setResourceRoot(root + "/package");
        files.setWritablePath(root + "/files");
        Database* dynamic = Database::create("dynamic_table", true);
        shipped = new DBManager(dynamic, Database::create("static_table", false));
        tenfold = new DBManager(dynamic, Database::create("static_table_x10", false));
        files.setResourceRoot(previousRoot);
        qe::AutoreleasePool::getInstance().drain();
    }
    ~Catalogues() {
        delete shipped;
        delete tenfold;
        fs::remove_all(root);
    }
    DBManager* forSize(int64_t size) const { return size == 10 ? tenfold : shipped; }
};

Catalogues& catalogues() {
    static Catalogues instance;
    return instance;
}

void BM_LoadAllAvatarItem(benchmark::State& state) {
    DBManager* catalogue = catalogues().forSize(state.range(0));
    size_t items = 0;
    for (auto _ : state) {
        qe::Dictionary* dictionary = AvatarItem::createItemDictionary(catalogue);
        items = dictionary->count();
        qe::AutoreleasePool::getInstance().drain();
    }
    state.counters["items"] = double(items);
}

void BM_JoinedCatalogueQuery(benchmark::State& state) {
    Database* database = catalogues().forSize(state.range(0))->getStaticDatabase();
    size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        ResultSet* result = database->executeQuery(kJoined);
        while (result->next()) {
            benchmark::DoNotOptimize(result->getText(0));
            benchmark::DoNotOptimize(result->getInt(4));
            benchmark::DoNotOptimize(result->getText(6));
            ++rows;
        }
        result->finalize();
        qe::AutoreleasePool::getInstance().drain();
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_LoadAllAvatarItem)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JoinedCatalogueQuery)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
