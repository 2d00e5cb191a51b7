#pragma once
// What the art generator needs from the content catalogue's text tables (content/catalogue/*.tsv):
// the items with their categories, sub ids, rarities and parts, and the boyfriends.
#include <map>
#include <string>
#include <vector>

namespace avatar {

struct CatalogueItemPart {
    std::string slot;        // part file name up to its last "_"
    std::string attachment;  // "<category>/<sub>/<base>" (multi-part categories) or "<category>/<base>"
};

struct CatalogueItem {
    std::string id;
    std::string category;
    int subId = 0;
    int number = 0;  // the number after the id's last "_"
    int rarity = 0;
    std::vector<CatalogueItemPart> parts;
};

struct Catalogue {
    std::vector<std::string> categories;  // names in id order
    std::vector<CatalogueItem> items;     // in file order
    std::vector<int> boyfriends;          // bf ids in file order
};

// Reads the tables in `directory`; on a missing file or a malformed row it answers false and says
// which file and line in `error`.
bool readCatalogue(const std::string& directory, Catalogue& out, std::string& error);

// The categories whose parts live in a per-sub-id folder.
bool isMultiPartCategory(const std::string& name);

}  // namespace avatar
