#pragma once
// What the fast item loader (AvatarItemCatalogue) is checked and measured against: the loader as
// it was, one colour and one parts statement per item through the catalogue queries, and a
// catalogue ten times the size of a given one. Header-only, for the tests and the benchmarks.
#include <sqlite3.h>

#include <string>

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBAvatarItemParts.h"
#include "Classes/Database/DBCategory.h"
#include "Classes/Database/DBColor.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/SqlCipherFile.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/AvatarItemParts.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace testsupport {

// Item id -> prototype, each built from its own statements: the items, then per item its colours
// (its own in an independent-colour category, else its category's) and its parts. Autoreleased.
inline qe::Dictionary* createItemDictionaryPerItem(DBManager* catalogue) {
    qe::Dictionary* categories = catalogue->loadCategory();
    qe::Dictionary* items = qe::Dictionary::create();
    for (qe::Ref* object : *catalogue->loadAvatarItem()) {
        auto* row = static_cast<DBAvatarItem*>(object);
        AvatarItem* item = AvatarItem::create();
        item->setDBAvatarItem(row);
        item->setItemID(row->getItemID());
        auto* category = qe::as<DBCategory>(categories->objectForKey(long(row->getCategoryID())));
        qe::Array* colours = category && category->getIsIndependentColor()
                                 ? catalogue->loadItemColor(row->getItemID())
                                 : catalogue->loadCategoryColor(row->getCategoryID());
        for (qe::Ref* colourObject : *colours) {
            auto* colour = static_cast<DBColor*>(colourObject);
            item->colorList.push_back(int444ToColor3B(colour->getColor()));
            item->sethasColor(true);
            item->setColorMethod(colour->getMethod());
        }
        if (item->gethasColor()) item->setCurrentColor(item->colorList.front());
        const std::string categoryName = catalogue->getCategoryNameByID(row->getCategoryID());
        const bool multiParts = AvatarItem::isMultiParts(categoryName);
        for (qe::Ref* partObject : *catalogue->loadAvatarItemParts(row->getItemID())) {
            auto* part = static_cast<DBAvatarItemParts*>(partObject);
            item->addParts(
                AvatarItemParts::createWithPartName(part->getPartName(), categoryName, row->getSubID(), multiParts));
        }
        items->setObject(item, row->getItemID());
    }
    return items;
}

// Adds to the catalogue file at `path` nine copies of every item, its parts and its own colours,
// under the ids "<id>_copy1" to "<id>_copy9"; false when a statement fails.
inline bool makeTenfoldCatalogue(const std::string& path) {
    sqlite3* connection = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              SqlCipherFile::applyKey(connection, DatabaseSettings::getPassphrase()) &&
              sqlite3_exec(connection,
                           "BEGIN; CREATE TEMP TABLE copy_number (k INTEGER);"
                           "INSERT INTO copy_number VALUES (1), (2), (3), (4), (5), (6), (7), (8), (9);",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const char* table : {"avatar_item", "avatar_item_parts", "item_color"}) {
        if (!ok) break;
        std::string columns, values;
        sqlite3_stmt* info = nullptr;
        ok = sqlite3_prepare_v2(connection, (std::string("PRAGMA table_info(") + table + ")").c_str(), -1, &info,
                                nullptr) == SQLITE_OK;
        while (ok && sqlite3_step(info) == SQLITE_ROW) {
            const std::string name =
                "\"" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(info, 1))) + "\"";
            columns += (columns.empty() ? "" : ", ") + name;
            values += (values.empty() ? "" : ", ") + (name == "\"item_id\"" ? name + " || '_copy' || k" : name);
        }
        sqlite3_finalize(info);
        const std::string copy = std::string("INSERT INTO ") + table + " (" + columns + ") SELECT " + values +
                                 " FROM " + table + ", copy_number ORDER BY k, " + table + ".rowid";
        ok = ok && sqlite3_exec(connection, copy.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ok = ok && sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(connection);
    return ok;
}

}  // namespace testsupport
