#include "engine/skeleton/Atlas.h"

#include <charconv>

#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"

namespace qe {

namespace {

std::string trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// "key: value" → key and value, both trimmed; false when there is no colon.
bool splitField(const std::string& line, std::string& key, std::string& value) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) return false;
    key = trim(line.substr(0, colon));
    value = trim(line.substr(colon + 1));
    return !key.empty();
}

// Page and picture sizes beyond this are not real textures; refusing them keeps every later
// product and sum of coordinates far inside the range of int.
const int kMaxCoordinate = 1 << 20;

bool parseInt(const std::string& text, int& out) {
    std::string t = trim(text);
    const char* first = t.data();
    const char* last = t.data() + t.size();
    if (first != last && *first == '+') ++first;
    auto result = std::from_chars(first, last, out);
    return result.ec == std::errc() && result.ptr == last && first != last && out >= -kMaxCoordinate &&
           out <= kMaxCoordinate;
}

// "a, b" → two integers.
bool parsePair(const std::string& text, int& a, int& b) {
    size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    return parseInt(text.substr(0, comma), a) && parseInt(text.substr(comma + 1), b);
}

bool isPageField(const std::string& key) {
    return key == "size" || key == "format" || key == "filter" || key == "repeat";
}

struct RegionFields {
    bool hasXY = false, hasSize = false, hasOrig = false;
};

}  // namespace

Atlas* Atlas::createWithFile(const std::string& path, std::string* error) {
    std::string text;
    if (!FileUtils::getInstance().readFile(path, text)) {
        if (error) *error = "cannot read atlas file \"" + path + "\"";
        return nullptr;
    }
    size_t slash = path.find_last_of('/');
    std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    return createWithData(text, directory, error);
}

Atlas* Atlas::createWithData(const std::string& text, const std::string& directory, std::string* error) {
    auto* atlas = new Atlas();
    atlas->directory_ = directory;
    std::string reason;
    if (!atlas->parse(text, reason)) {
        if (error) *error = reason;
        delete atlas;
        return nullptr;
    }
    atlas->autorelease();
    return atlas;
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    auto it = regionByName_.find(name);
    return it == regionByName_.end() ? nullptr : &regions_[it->second];
}

bool Atlas::parse(const std::string& text, std::string& error) {
    bool expectPage = true;     // after a blank line the next line names a page picture
    bool inPageHeader = false;  // the page's own fields come before its first region
    AtlasPage* page = nullptr;
    std::vector<RegionFields> fields;
    int lineNumber = 0;
    size_t position = 0;
    auto fail = [&](const std::string& why) {
        error = stringWithFormat("atlas line %d: %s", lineNumber, why.c_str());
        return false;
    };

    while (position <= text.size()) {
        size_t end = text.find('\n', position);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(position, end - position);
        position = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string trimmed = trim(line);
        if (trimmed.empty()) {
            expectPage = true;
            continue;
        }
        if (expectPage) {
            pages_.push_back(std::make_unique<AtlasPage>());
            page = pages_.back().get();
            page->name = trimmed;
            expectPage = false;
            inPageHeader = true;
            continue;
        }
        std::string key, value;
        bool indented = line[0] == ' ' || line[0] == '\t';
        if (!indented) {
            if (inPageHeader && splitField(line, key, value) && isPageField(key)) {
                if (key == "size") {
                    if (!parsePair(value, page->width, page->height) || page->width <= 0 || page->height <= 0)
                        return fail("page size must be two positive integers");
                } else if (key == "format") {
                    page->format = value;
                } else if (key == "filter") {
                    size_t comma = value.find(',');
                    if (comma == std::string::npos) return fail("filter needs two values");
                    page->minFilter = trim(value.substr(0, comma));
                    page->magFilter = trim(value.substr(comma + 1));
                } else {
                    page->repeat = value;
                }
                continue;
            }
            inPageHeader = false;
            AtlasRegion region;
            region.name = trimmed;
            region.page = page;
            regions_.push_back(region);
            fields.emplace_back();
            continue;
        }
        if (inPageHeader || regions_.empty() || regions_.back().page != page)
            return fail("region field outside a region");
        if (!splitField(line, key, value)) return fail("expected \"key: value\"");
        AtlasRegion& region = regions_.back();
        RegionFields& seen = fields.back();
        if (key == "rotate") {
            if (value == "true")
                region.rotate = true;
            else if (value == "false")
                region.rotate = false;
            else
                return fail("rotate must be true or false");
        } else if (key == "xy") {
            if (!parsePair(value, region.x, region.y)) return fail("xy must be two integers");
            seen.hasXY = true;
        } else if (key == "size") {
            if (!parsePair(value, region.width, region.height) || region.width < 0 || region.height < 0)
                return fail("size must be two non-negative integers");
            seen.hasSize = true;
        } else if (key == "orig") {
            if (!parsePair(value, region.originalWidth, region.originalHeight) || region.originalWidth < 0 ||
                region.originalHeight < 0)
                return fail("orig must be two non-negative integers");
            seen.hasOrig = true;
        } else if (key == "offset") {
            if (!parsePair(value, region.offsetX, region.offsetY)) return fail("offset must be two integers");
        } else if (key == "index") {
            if (!parseInt(value, region.index)) return fail("index must be an integer");
        } else {
            return fail("unknown region field \"" + key + "\"");
        }
    }

    if (pages_.empty()) {
        error = "atlas has no page";
        return false;
    }
    for (const auto& p : pages_) {
        if (p->width <= 0 || p->height <= 0) {
            error = "atlas page \"" + p->name + "\" has no size";
            return false;
        }
    }
    for (size_t i = 0; i < regions_.size(); ++i) {
        AtlasRegion& region = regions_[i];
        const RegionFields& seen = fields[i];
        if (!seen.hasXY || !seen.hasSize) {
            error = "atlas region \"" + region.name + "\" needs xy and size";
            return false;
        }
        if (!seen.hasOrig) {
            region.originalWidth = region.width;
            region.originalHeight = region.height;
        }
        int footprintWidth = region.rotate ? region.height : region.width;
        int footprintHeight = region.rotate ? region.width : region.height;
        const AtlasPage& owner = *region.page;
        if (region.x < 0 || region.y < 0 || region.x + footprintWidth > owner.width ||
            region.y + footprintHeight > owner.height) {
            error = "atlas region \"" + region.name + "\" lies outside its page";
            return false;
        }
        region.u = float(region.x) / owner.width;
        region.v = float(region.y) / owner.height;
        region.u2 = float(region.x + footprintWidth) / owner.width;
        region.v2 = float(region.y + footprintHeight) / owner.height;
        regionByName_.emplace(region.name, i);
    }
    return true;
}

}  // namespace qe
