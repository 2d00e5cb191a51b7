/*
 * Reads a texture atlas description from text into pages and regions, and finds regions by name.
 * createWithFile() loads the text and passes it to createWithData(), which lets a Parser fill the
 * atlas's own vectors and then indexes the names. The parser is a state machine driven one line at
 * a time: flags record whether a page name is due, whether page fields are still allowed and
 * whether a region is open. A region is checked and given its texture coordinates only when the
 * next region, a blank line or the end of the text closes it.
 */
#include "engine/skeleton/Atlas.h"

#include <charconv>
#include <string_view>

#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"

namespace qe {

namespace {

// The result points into the same text, so it lives only as long as that does.
std::string_view trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// Page and picture sizes beyond this are not real textures; refusing them keeps every later
// product and sum of coordinates far inside the range of int.
const int kMaxCoordinate = 1 << 20;

bool parseInt(std::string_view text, int& out) {
    text = trim(text);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a minus sign but no plus, so a plus is skipped here.
    if (first != last && *first == '+') ++first;
    auto result = std::from_chars(first, last, out);
    // The whole text must be used up, so "12px" fails, as do an empty value and one too big for
    // int.
    return result.ec == std::errc() && result.ptr == last && first != last && out >= -kMaxCoordinate &&
           out <= kMaxCoordinate;
}

// "a, b" → two integers.
bool parsePair(std::string_view text, int& a, int& b) {
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    // A third value is refused: in "1, 2, 3" the second part is "2, 3", which is no integer.
    return parseInt(text.substr(0, comma), a) && parseInt(text.substr(comma + 1), b);
}

bool isPageField(std::string_view key) {
    return key == "size" || key == "format" || key == "filter" || key == "repeat";
}

// One reading pass, line by line: a blank line ends a page, the next line names a page picture,
// the page's own fields follow unindented, then each region is its name and its indented fields.
// Each step answers false after recording the first reason, with the number of the line it is about.
class Parser {
public:
    Parser(std::vector<std::unique_ptr<AtlasPage>>& pages, std::vector<AtlasRegion>& regions)
        : pages_(pages), regions_(regions) {}

    bool parse(std::string_view text);
    const std::string& error() const { return error_; }

private:
    // What is known of the region being read; its line is where reasons found only once it is
    // complete point to.
    struct RegionStart {
        int line = 0;
        bool hasXY = false, hasSize = false, hasOrig = false;
    };

    bool fail(int line, const std::string& why) {
        // A reason already recorded is kept, so the message names the earliest problem.
        if (error_.empty()) error_ = stringWithFormat("atlas line %d: %s", line, why.c_str());
        return false;
    }
    bool fail(const std::string& why) { return fail(lineNumber_, why); }

    bool readLine(std::string_view line);
    bool startPage(std::string_view name);
    bool readPageField(std::string_view key, std::string_view value);
    bool startRegion(std::string_view name);
    bool readRegionField(std::string_view key, std::string_view value);
    bool checkPageSize();
    bool finishPage();
    bool finishRegion();

    std::vector<std::unique_ptr<AtlasPage>>& pages_;
    std::vector<AtlasRegion>& regions_;
    std::string error_;
    int lineNumber_ = 0;
    bool expectPage_ = true;     // after a blank line the next line names a page picture
    bool inPageHeader_ = false;  // the page's own fields come before its first region
    int pageLine_ = 0;           // where the current page's name is
    bool inRegion_ = false;      // a region of the current page is being read
    RegionStart region_;
};

bool Parser::parse(std::string_view text) {
    size_t position = 0;
    // Equality is allowed so that an empty last piece is still read: text ending in a newline gets
    // one more blank line, which closes the page.
    while (position <= text.size()) {
        size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        ++lineNumber_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!readLine(line)) return false;
    }
    // Closes the page when the text ends without a newline; after a blank line this does nothing.
    if (!finishPage()) return false;
    if (pages_.empty()) {
        error_ = "atlas has no page";
        return false;
    }
    return true;
}

bool Parser::readLine(std::string_view line) {
    std::string_view trimmed = trim(line);
    if (trimmed.empty()) {
        if (!finishPage()) return false;
        expectPage_ = true;
        return true;
    }
    if (expectPage_) return startPage(trimmed);

    size_t colon = line.find(':');
    std::string_view key = colon == std::string_view::npos ? std::string_view() : trim(line.substr(0, colon));
    std::string_view value = colon == std::string_view::npos ? std::string_view() : trim(line.substr(colon + 1));
    // The line has at least one character here, because its trimmed form is not empty.
    bool indented = line[0] == ' ' || line[0] == '\t';
    if (!indented) {
        // Before the first region, an unindented line with a page field's name is that field;
        // later the same line would start a region named by its whole text.
        if (inPageHeader_ && isPageField(key)) return readPageField(key, value);
        return startRegion(trimmed);
    }
    if (!inRegion_) return fail("region field outside a region");
    if (key.empty()) return fail("expected \"key: value\"");
    return readRegionField(key, value);
}

bool Parser::startPage(std::string_view name) {
    // Pages are allocated one by one so that the raw page pointer in each region stays valid while
    // this vector grows.
    pages_.push_back(std::make_unique<AtlasPage>());
    pages_.back()->name = name;
    pageLine_ = lineNumber_;
    expectPage_ = false;
    inPageHeader_ = true;
    return true;
}

bool Parser::readPageField(std::string_view key, std::string_view value) {
    AtlasPage& page = *pages_.back();
    if (key == "size") {
        if (!parsePair(value, page.width, page.height) || page.width <= 0 || page.height <= 0)
            return fail("page size must be two positive integers");
    } else if (key == "format") {
        page.format = value;
    } else if (key == "filter") {
        size_t comma = value.find(',');
        if (comma == std::string_view::npos) return fail("filter needs two values");
        page.minFilter = trim(value.substr(0, comma));
        page.magFilter = trim(value.substr(comma + 1));
    } else {
        page.repeat = value;
    }
    return true;
}

bool Parser::startRegion(std::string_view name) {
    if (inPageHeader_) {
        // Regions are placed by the page's size, so it must be known by now.
        if (!checkPageSize()) return false;
        inPageHeader_ = false;
    }
    // Must come before the push_back below, since finishRegion() looks at the last region in the
    // vector.
    if (!finishRegion()) return false;
    AtlasRegion region;
    region.name = name;
    region.page = pages_.back().get();
    regions_.push_back(std::move(region));
    region_ = RegionStart();
    region_.line = lineNumber_;
    inRegion_ = true;
    return true;
}

bool Parser::readRegionField(std::string_view key, std::string_view value) {
    AtlasRegion& region = regions_.back();
    if (key == "rotate") {
        if (value == "true")
            region.rotate = true;
        else if (value == "false")
            region.rotate = false;
        else
            return fail("rotate must be true or false");
    } else if (key == "xy") {
        if (!parsePair(value, region.x, region.y)) return fail("xy must be two integers");
        region_.hasXY = true;
    } else if (key == "size") {
        if (!parsePair(value, region.width, region.height) || region.width < 0 || region.height < 0)
            return fail("size must be two non-negative integers");
        region_.hasSize = true;
    } else if (key == "orig") {
        if (!parsePair(value, region.originalWidth, region.originalHeight) || region.originalWidth < 0 ||
            region.originalHeight < 0)
            return fail("orig must be two non-negative integers");
        region_.hasOrig = true;
    } else if (key == "offset") {
        if (!parsePair(value, region.offsetX, region.offsetY)) return fail("offset must be two integers");
    } else if (key == "index") {
        if (!parseInt(value, region.index)) return fail("index must be an integer");
    } else {
        return fail("unknown region field \"" + std::string(key) + "\"");
    }
    return true;
}

bool Parser::checkPageSize() {
    const AtlasPage& page = *pages_.back();
    if (page.width > 0 && page.height > 0) return true;
    // Points to the page's name, because the line being read is where the lack was noticed, not
    // where it belongs.
    return fail(pageLine_, "page \"" + page.name + "\" has no size");
}

bool Parser::finishPage() {
    // expectPage_ here means the page was closed already, so several blank lines in a row have the
    // effect of one.
    if (pages_.empty() || expectPage_) return true;
    if (!checkPageSize()) return false;
    if (!finishRegion()) return false;
    // Without this, an indented line in the next page's header would change the last region of
    // this page.
    inRegion_ = false;
    return true;
}

// Checks the region just read and works out where it lies on its page.
bool Parser::finishRegion() {
    if (!inRegion_) return true;
    AtlasRegion& region = regions_.back();
    const std::string where = "region \"" + region.name + "\"";
    if (!region_.hasXY || !region_.hasSize) return fail(region_.line, where + " needs xy and size");
    // Without an orig field the picture counts as untrimmed.
    if (!region_.hasOrig) {
        region.originalWidth = region.width;
        region.originalHeight = region.height;
    }
    // width and height are those of the upright picture; a rotated 30 by 50 region covers 50 by 30
    // on the page.
    int footprintWidth = region.rotate ? region.height : region.width;
    int footprintHeight = region.rotate ? region.width : region.height;
    const AtlasPage& page = *region.page;
    if (region.x < 0 || region.y < 0 || region.x + footprintWidth > page.width ||
        region.y + footprintHeight > page.height)
        return fail(region_.line, where + " lies outside its page");
    // A rotated 30 by 50 region at 10, 20 on a 100 by 100 page gets u 0.1, v 0.2, u2 0.6 and v2
    // 0.5. The divisors are positive, as checkPageSize() ran before the region was opened.
    region.u = float(region.x) / float(page.width);
    region.v = float(region.y) / float(page.height);
    region.u2 = float(region.x + footprintWidth) / float(page.width);
    region.v2 = float(region.y + footprintHeight) / float(page.height);
    return true;
}

}  // namespace

Atlas* Atlas::createWithFile(const std::string& path, std::string* error) {
    std::string text;
    if (!FileUtils::getInstance().readFile(path, text)) {
        if (error) *error = "cannot read atlas file \"" + path + "\"";
        return nullptr;
    }
    size_t slash = path.find_last_of('/');
    // The slash stays in: "ui/hero.atlas" gives "ui/", and a path without a slash gives an empty
    // directory.
    std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    return createWithData(text, directory, error);
}

Atlas* Atlas::createWithData(const std::string& text, const std::string& directory, std::string* error) {
    auto* atlas = new Atlas();
    atlas->directory_ = directory;
    std::string reason;
    if (!atlas->parse(text, reason)) {
        if (error) *error = reason;
        // Deleting the atlas also throws away pages and regions read before the error.
        delete atlas;
        return nullptr;
    }
    atlas->autorelease();
    return atlas;
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    auto it = regionByName_.find(name);
    // The pointer leads into the atlas's own vector and must not outlive the atlas.
    return it == regionByName_.end() ? nullptr : &regions_[it->second];
}

bool Atlas::parse(const std::string& text, std::string& error) {
    Parser parser(pages_, regions_);
    if (!parser.parse(text)) {
        error = parser.error();
        return false;
    }
    // Positions are stored, and emplace() does not overwrite an existing entry, so of regions
    // sharing a name the first is found.
    for (size_t i = 0; i < regions_.size(); ++i) regionByName_.emplace(regions_[i].name, i);
    return true;
}

}  // namespace qe
