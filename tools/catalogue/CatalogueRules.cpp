// The rules the game relies on beyond keys and references: a broken one fails the build instead of
// a screen at run time.
#include <map>
#include <set>

#include <rapidjson/document.h>

#include "tools/catalogue/Catalogue.h"

namespace {
// The limits 200 and 60 are also spelled out in the messages below, so change both together.
constexpr int kMaxLevel = 200;
constexpr int kShortestJob = 60;

// Integer columns are returned as decimal text, which lets callers match them against
// std::to_string results.
std::set<std::string> column(const CatalogueTable& table, const std::string& name) {
    std::set<std::string> values;
    for (const CatalogueRow& row : table.rows) values.insert(table.value(row, name).text);
    return values;
}
}  // namespace

// Relies on the references having been checked first: each item's category and each coloured item
// then exists, so the map lookups with [] find real entries instead of inserting defaults. Broken
// rules are added to `errors` and checking goes on.
void Catalogue::checkGameRules(std::vector<std::string>& errors) const {
    const CatalogueTable& categories = table("category");
    std::set<std::string> categoryIDs = column(categories, "cat_id");
    std::map<std::string, bool> independent;
    for (const CatalogueRow& row : categories.rows)
        independent[categories.value(row, "cat_id").text] = categories.value(row, "independent_color").number != 0;

    const CatalogueTable& items = table("avatar_item");
    std::map<std::string, std::string> categoryOfItem;
    for (const CatalogueRow& row : items.rows)
        categoryOfItem[items.value(row, "item_id").text] = items.value(row, "cat_id").text;

    // Follows item to category to flag. This loop and the next make the two colour tables
    // exclusive: a category with a non-zero independent_color is coloured through item_color, the
    // others through category_color.
    const CatalogueTable& itemColors = table("item_color");
    for (const CatalogueRow& row : itemColors.rows)
        if (!independent[categoryOfItem[itemColors.value(row, "item_id").text]])
            errors.push_back(where(itemColors, row) + "the item's category uses category_color");
    const CatalogueTable& categoryColors = table("category_color");
    for (const CatalogueRow& row : categoryColors.rows) {
        if (independent[categoryColors.value(row, "cat_id").text])
            errors.push_back(where(categoryColors, row) + "the category has independent colours (item_color)");
        // The upper limit is 16777215; 0 (black) is allowed.
        long long rgb = categoryColors.value(row, "rgb_int_24").number;
        if (rgb < 0 || rgb > 0xFFFFFF) errors.push_back(where(categoryColors, row) + "rgb_int_24 is not 0xRRGGBB");
    }

    const CatalogueTable& parts = table("avatar_item_parts");
    for (const CatalogueRow& row : parts.rows) {
        const std::string& name = parts.value(row, "part_name").text;
        // The last underscore counts, so "hat_1_front.png" splits after "hat_1", while "_a.png"
        // has nothing before it and is refused. The length test comes before compare() because
        // size() - 4 would wrap around on a shorter name.
        size_t underscore = name.rfind('_');
        if (underscore == std::string::npos || underscore == 0 || name.size() < 5 ||
            name.compare(name.size() - 4, 4, ".png") != 0)
            errors.push_back(where(parts, row) + "part_name must be <slot>_<suffix>.png");
    }

    const CatalogueTable& shops = table("shop");
    for (const CatalogueRow& row : shops.rows) {
        rapidjson::Document ids;
        ids.Parse(shops.value(row, "cat_ids").text.c_str());
        // GetArray() may only be called on an array, so a bad value skips to the next shop. An
        // empty array passes.
        if (ids.HasParseError() || !ids.IsArray()) {
            errors.push_back(where(shops, row) + "cat_ids is not a JSON array");
            continue;
        }
        // Entries must be JSON integers: in [1,"2"] the quoted 2 is reported. IsInt() is tested
        // before GetInt(), which requires it. Each bad entry gets its own message.
        for (const auto& id : ids.GetArray())
            if (!id.IsInt() || !categoryIDs.count(std::to_string(id.GetInt())))
                errors.push_back(where(shops, row) + "cat_ids holds an unknown category");
    }

    const CatalogueTable& currencies = table("currency_item");
    for (const CatalogueRow& row : currencies.rows) {
        const std::string& id = currencies.value(row, "item_id").text;
        // rfind with position 0 matches only at the start: "coin_5" passes, "bigcoin" does not.
        if (id.rfind("coin", 0) != 0 && id.rfind("gem", 0) != 0)
            errors.push_back(where(currencies, row) + "a currency id begins with \"coin\" or \"gem\"");
    }
    std::set<std::string> currencyIDs = column(currencies, "item_id");
    const CatalogueTable& gacha = table("gacha");
    for (const CatalogueRow& row : gacha.rows) {
        long long type = gacha.value(row, "item_type").number;
        const std::string& id = gacha.value(row, "item_id").text;
        // The table to search depends on the row's item_type, which a fixed reference in the
        // schema cannot express. Any type other than 0 or 1 is reported, even if the id exists.
        bool known = (type == 1 && categoryOfItem.count(id)) || (type == 0 && currencyIDs.count(id));
        if (!known)
            errors.push_back(where(gacha, row) + "\"" + id + "\" is not an item of item_type " + std::to_string(type));
    }

    const CatalogueTable& jobs = table("gamejob");
    for (const CatalogueRow& row : jobs.rows)
        if (jobs.value(row, "duration").number < kShortestJob)
            errors.push_back(where(jobs, row) + "a job lasts at least 60 seconds");

    // Every level from 1 to the cap in exactly one band, bands in order.
    const CatalogueTable& levels = table("levelup");
    // `next` is the level the following band must start at. Bands 1-10 and 11-200 move it from 1
    // to 11 to 201, which passes. With 1-10 and 12-200 the second row is reported once, as
    // counting resumes from its own end.
    long long next = 1;
    for (const CatalogueRow& row : levels.rows) {
        long long start = levels.value(row, "start_range").number;
        long long end = levels.value(row, "end_range").number;
        if (start != next || end < start) errors.push_back(where(levels, row) + "bands must follow each other from 1");
        next = end + 1;
    }
    // Also catches an empty table, where `next` is still 1. No single row is to blame, so the
    // message names just the file.
    if (next != kMaxLevel + 1) errors.push_back(levels.path + ": the bands must end at level 200");
}
