#include "Classes/Item/AvatarItemCatalogue.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBCategory.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Database/Database.h"
#include "Classes/Database/ReadTransaction.h"
#include "Classes/Database/ResultSet.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/AvatarItemParts.h"
#include "engine/base/Dictionary.h"

namespace AvatarItemCatalogue {

const char* const kItemsSql = "SELECT * FROM avatar_item";
const char* const kItemColoursSql = "SELECT * FROM item_color WHERE item_id IS NOT NULL ORDER BY item_id, rowid";
const char* const kCategoryColoursSql = "SELECT * FROM category_color WHERE cat_id IS NOT NULL ORDER BY cat_id, rowid";
const char* const kPartsSql =
    "SELECT * FROM avatar_item_parts WHERE item_id IS NOT NULL ORDER BY item_id, part_name, rowid";

namespace {

// One statement's rows, read from its start, ordered by item id.
class ItemRows {
public:
    ItemRows(Database* database, const char* sql)
        : database_(database), rows_(database->executeQuery(sql)), itemID_(rows_->getColumnIndex("item_id")) {
        more_ = rows_->next();
    }
    ~ItemRows() {
        database_->noteFailure(rows_->getFailure());
        rows_->finalize();
    }
    ItemRows(const ItemRows&) = delete;
    ItemRows& operator=(const ItemRows&) = delete;

    const ResultSet* row() const { return rows_; }
    int column(const char* name) const { return rows_->getColumnIndex(name); }

    // Steps past the rows of smaller ids; true when the current row is the first of `itemID`.
    bool seek(std::string_view itemID) {
        while (more_ && rows_->getTextView(itemID_) < itemID) more_ = rows_->next();
        return isOf(itemID);
    }
    // Steps to the next row; true when it still belongs to `itemID`.
    bool nextOf(std::string_view itemID) {
        more_ = rows_->next();
        return isOf(itemID);
    }

private:
    bool isOf(std::string_view itemID) const { return more_ && rows_->getTextView(itemID_) == itemID; }

    Database* database_;
    ResultSet* rows_;
    int itemID_;
    bool more_ = false;
};

// What every item of one category id shares.
struct CategoryFacts {
    bool resolved = false;
    // Null for an id the category table lacks: such items take the category colours of their id
    // all the same, and an empty category name.
    DBCategory* row = nullptr;
    std::string name;
    bool multiParts = false;
    std::vector<qe::Color3B> colours;
    int method = 0;
};

class CategoryTable {
public:
    CategoryTable(DBManager* catalogue, Database* database) : categories_(catalogue->loadCategory()) {
        ResultSet* colours = database->executeQuery(kCategoryColoursSql);
        const int id = colours->getColumnIndex("cat_id"), rgb = colours->getColumnIndex("rgb_int_24"),
                  method = colours->getColumnIndex("method");
        while (colours->next()) {
            CategoryFacts& facts = facts_[colours->getInt(id)];
            facts.colours.push_back(int444ToColor3B(colours->getInt(rgb)));
            facts.method = colours->getInt(method);
        }
        database->noteFailure(colours->getFailure());
        colours->finalize();
    }

    const CategoryFacts& operator[](int categoryID) {
        CategoryFacts& facts = facts_[categoryID];
        if (!facts.resolved) {
            facts.resolved = true;
            facts.row = qe::as<DBCategory>(categories_->objectForKey(static_cast<long>(categoryID)));
            if (facts.row) facts.name = facts.row->getCategoryName();
            facts.multiParts = AvatarItem::isMultiParts(facts.name);
        }
        return facts;
    }

private:
    qe::Dictionary* categories_;
    std::unordered_map<int, CategoryFacts> facts_;
};

class PrototypeBuilder {
public:
    PrototypeBuilder(DBManager* catalogue, Database* database)
        : categories_(catalogue, database),
          colours_(database, kItemColoursSql),
          parts_(database, kPartsSql),
          rgb_(colours_.column("rgb_int_24")),
          method_(colours_.column("method")),
          partName_(parts_.column("part_name")) {}

    // Called in ascending item id order.
    AvatarItem* build(DBAvatarItem* row) {
        const std::string& itemID = row->getItemID();
        const CategoryFacts& category = categories_[row->getCategoryID()];
        AvatarItem* item = AvatarItem::create();
        item->setDBAvatarItem(row);
        item->setItemID(itemID);

        int method = category.method;
        if (category.row && category.row->getIsIndependentColor()) {
            for (bool more = colours_.seek(itemID); more; more = colours_.nextOf(itemID)) {
                item->colorList.push_back(int444ToColor3B(colours_.row()->getInt(rgb_)));
                method = colours_.row()->getInt(method_);
            }
        } else {
            item->colorList = category.colours;
        }
        if (!item->colorList.empty()) {
            item->sethasColor(true);
            item->setColorMethod(method);
            item->setCurrentColor(item->colorList.front());
        }

        if (parts_.seek(itemID)) {
            const std::string folder =
                AvatarItemParts::attachmentFolder(category.name, row->getSubID(), category.multiParts);
            do {
                item->addParts(AvatarItemParts::createInFolder(parts_.row()->getTextView(partName_), folder));
            } while (parts_.nextOf(itemID));
        }
        return item;
    }

private:
    CategoryTable categories_;
    ItemRows colours_;
    ItemRows parts_;
    int rgb_, method_, partName_;
};

// The catalogue's item rows in catalogue order. They stay alive until the autorelease pool drains,
// after this reader has returned.
std::vector<DBAvatarItem*> readItems(Database* database) {
    std::vector<DBAvatarItem*> items;
    ResultSet* rows = database->executeQuery(kItemsSql);
    const DBAvatarItem::Columns columns(rows);
    while (rows->next()) items.push_back(DBAvatarItem::createWithSQL(rows, columns));
    database->noteFailure(rows->getFailure());
    rows->finalize();
    return items;
}

}  // namespace

qe::Dictionary* createPrototypes(DBManager* catalogue) {
    Database* database = catalogue->getStaticDatabase();
    ReadTransaction transaction(database);
    const std::vector<DBAvatarItem*> rows = readItems(database);

    // Positions by item id, equal ids in catalogue order: the merge's order.
    std::vector<size_t> byID(rows.size());
    for (size_t i = 0; i < byID.size(); ++i) byID[i] = i;
    std::sort(byID.begin(), byID.end(), [&rows](size_t a, size_t b) {
        const int order = rows[a]->getItemID().compare(rows[b]->getItemID());
        return order != 0 ? order < 0 : a < b;
    });

    // Of rows sharing an id only the last counts (it replaces the others in the dictionary), so it
    // is the one built and every row of the id takes it.
    std::vector<AvatarItem*> prototypes(rows.size());
    PrototypeBuilder builder(catalogue, database);
    for (size_t first = 0; first < byID.size();) {
        size_t end = first + 1;
        while (end < byID.size() && rows[byID[end]]->getItemID() == rows[byID[first]]->getItemID()) ++end;
        AvatarItem* prototype = builder.build(rows[byID[end - 1]]);
        for (size_t i = first; i < end; ++i) prototypes[byID[i]] = prototype;
        first = end;
    }

    qe::Dictionary* items = qe::Dictionary::create();
    items->reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) items->setObject(prototypes[i], rows[i]->getItemID());
    return items;
}

}  // namespace AvatarItemCatalogue
