// The job pictures, one per job of the catalogue's job table: a round badge in the job's own
// colour with a pictogram of its trade, chosen by the words of its name key.
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/uiart/Drawing.h"
#include "tools/uiart/Picture.h"

namespace uiart {

namespace {

// Turns the catalogue's job table into named drawing callbacks, one 56 by 50 badge for each row.
// Reading comes first: readJobs goes through the whole table and throws on a missing file, column
// or field before the first picture is added. Each callback keeps its own Job and runs
// drawJobIcon, where the id picks the tone and the number of stars, and the name key picks the
// pictogram. The pictograms use fixed coordinates around the button's centre (28, 26), so moving
// or resizing the button means redrawing them too.
struct Job {
    int id;
    std::string nameKey;
};

// An empty field between two tabs is kept, so the columns stay aligned, but one after the last tab
// is dropped: a line of "a", two tabs and "b" gives three fields, while "a" and one tab gives one.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

// The table's header names its columns; rows follow in file order (see docs/CONTENT.md).
std::vector<Job> readJobs(const std::string& catalogueDir) {
    std::string file = catalogueDir + "/gamejob.tsv";
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::vector<Job> jobs;
    int idColumn = -1, nameColumn = -1;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields = splitTabs(line);
        // idColumn doubles as the sign that the header is still to come. The first line that is
        // neither empty nor a comment is taken as the header, and once it passes the check below
        // both indexes are 0 or more. A table that ends before its header gives an empty list, not
        // an error.
        if (idColumn < 0) {
            for (size_t i = 0; i < fields.size(); ++i) {
                if (fields[i] == "task_id") idColumn = static_cast<int>(i);
                if (fields[i] == "name_key") nameColumn = static_cast<int>(i);
            }
            if (idColumn < 0 || nameColumn < 0) throw std::runtime_error(file + ": no task_id or name_key column");
            continue;
        }
        // Only the two columns in use have to be there: with them at 0 and 3, a row needs at least
        // four fields. Without this check the indexing below could read past the end.
        if (static_cast<int>(fields.size()) <= std::max(idColumn, nameColumn))
            throw std::runtime_error(file + ": short row");
        // An id that does not begin as a number makes stoi throw, which ends the reading just as a
        // short row does.
        jobs.push_back({std::stoi(fields[idColumn]), fields[nameColumn]});
    }
    return jobs;
}

// A case-sensitive search anywhere in the key, not a match of whole words: "photoshoot" has
// "shoot".
bool has(const std::string& key, const char* word) { return key.find(word) != std::string::npos; }

void paper(Canvas& c) {
    c.fill(Path().polygon({{18, 12}, {34, 12}, {40, 18}, {40, 40}, {18, 40}}), hex(0xffffff));
    for (int i = 0; i < 4; ++i) c.fill(Path().rect(22, 20 + i * 5.0, 14, 1.6), hex(0xc6a8f5));
}
void cup(Canvas& c) {
    c.fill(Path().roundRect(17, 20, 20, 18, 5), hex(0xffffff));
    c.stroke(Path().ellipse({39, 27}, 4, 4.5), 2.2, hex(0xffffff));
    c.stroke(Path().moveTo({23, 16}).quadTo({25, 12}, {23, 9}).moveTo({30, 16}).quadTo({32, 12}, {30, 9}), 1.6,
             hex(0xffffff));
}
void shoppingBag(Canvas& c) {
    // The handle goes first so that the bag's body, whose top edge is at 19, covers the handle's
    // ends at 20.
    c.stroke(Path().moveTo({23, 20}).cubicTo({23, 11}, {33, 11}, {33, 20}), 2.2, hex(0xffffff));
    c.fill(Path().polygon({{17, 19}, {39, 19}, {41, 41}, {15, 41}}), hex(0xffffff));
    c.fill(heart({28, 30}, 9), hex(0xff8fbd));
}
void paw(Canvas& c) {
    c.fill(Path().ellipse({28, 32}, 8, 7), hex(0xffffff));
    const Point toes[] = {{19, 23}, {24.5, 17.5}, {31.5, 17.5}, {37, 23}};
    for (Point t : toes) c.fill(Path().ellipse(t, 3.4, 4), hex(0xffffff));
}
void hairDryer(Canvas& c) {
    c.fill(Path().roundRect(14, 16, 24, 14, 7), hex(0xffffff));
    c.fill(Path().roundRect(24, 26, 7, 15, 3), hex(0xffffff));
    c.stroke(
        Path().moveTo({40, 19}).lineTo({45, 17}).moveTo({40, 23}).lineTo({46, 23}).moveTo({40, 27}).lineTo({45, 29}),
        1.6, hex(0xffffff));
}
void lipstick(Canvas& c) {
    c.fill(Path().roundRect(22, 26, 12, 16, 2), hex(0xffffff));
    c.fill(Path().polygon({{23, 26}, {23, 16}, {33, 11}, {33, 26}}), hex(0xff6fa8));
    c.stroke(Path().polygon({{23, 26}, {23, 16}, {33, 11}, {33, 26}}), 1.2, hex(0xffffff));
}
void camera(Canvas& c) {
    c.fill(Path().roundRect(14, 18, 28, 20, 4).roundRect(22, 14, 12, 6, 2), hex(0xffffff));
    c.fill(Path().ellipse({28, 28}, 6.5, 6.5), hex(0x6cc4f5));
    c.fill(Path().ellipse({28, 28}, 3.5, 3.5), hex(0xffffff));
}
void dancer(Canvas& c) {
    c.fill(star({28, 27}, 14, 6), hex(0xffffff));
    c.fill(Path().ellipse({28, 27}, 3, 3), hex(0xffd23a));
}
void clapper(Canvas& c) {
    c.fill(Path().roundRect(15, 22, 26, 18, 3), hex(0xffffff));
    Path board = Path().polygon({{15, 20}, {40, 13}, {41, 17}, {16, 24}});
    c.fill(board, hex(0xffffff));
    for (int i = 0; i < 4; ++i)
        c.fill(Path().polygon(
                   {{18 + i * 6.0, 19.2}, {21 + i * 6.0, 18.3}, {22.5 + i * 6.0, 22.3}, {19.5 + i * 6.0, 23.2}}),
               hex(0x4a3a5e));
}
void scissors(Canvas& c) {
    c.stroke(Path().ellipse({20, 34}, 4.5, 4.5).ellipse({36, 34}, 4.5, 4.5), 2.2, hex(0xffffff));
    c.stroke(Path().moveTo({23, 31}).lineTo({34, 12}).moveTo({33, 31}).lineTo({22, 12}), 2.6, hex(0xffffff));
}
void crown(Canvas& c) {
    Path k = Path().polygon({{15, 36}, {15, 18}, {22, 26}, {28, 14}, {34, 26}, {41, 18}, {41, 36}});
    c.fill(k, hex(0xffffff));
    c.fill(Path().ellipse({28, 31}, 2.6, 2.6), hex(0xff6fa8));
}

// The trade's pictogram, by the first word of the name key that names one.
void tradePictogram(Canvas& c, const std::string& key) {
    // The order of these tests decides, not the order of the words in the key: one with both
    // "hair" and "stylist" gets the dryer, not the scissors. A new word must stand before any
    // broader one that would catch its keys. A key that matches nothing gets the crown.
    if (has(key, "flyer"))
        paper(c);
    else if (has(key, "cafe"))
        cup(c);
    else if (has(key, "shop") || has(key, "cashier"))
        shoppingBag(c);
    else if (has(key, "dog"))
        paw(c);
    else if (has(key, "hair"))
        hairDryer(c);
    else if (has(key, "makeup"))
        lipstick(c);
    else if (has(key, "shoot") || has(key, "blogger") || has(key, "cover"))
        camera(c);
    else if (has(key, "dancer") || has(key, "runway") || has(key, "week"))
        dancer(c);
    else if (has(key, "tv") || has(key, "movie"))
        clapper(c);
    else if (has(key, "stylist") || has(key, "designer"))
        scissors(c);
    else
        crown(c);
}

void drawJobIcon(Canvas& c, const Job& job) {
    const Tone tones[] = {pinkTone(), blueTone(), mintTone(), lavenderTone(), goldTone(), redTone()};
    // Tones repeat every six ids: 1 and 7 are both pink, 6 is red. Adding 6 before the remainder
    // keeps the index from going negative at id 0, which gives 5.
    const Tone& tone = tones[(job.id - 1 + 6) % 6];
    roundButton(c, {28, 26}, 23, tone);
    // Drawn after the button, or its face would cover the pictogram. The stars below use whole
    // division: ids 1 to 6 get none, 7 to 12 one, 13 to 18 two.
    tradePictogram(c, job.nameKey);
    // Later jobs get a ring of stars: one per six jobs.
    for (int i = 0; i < (job.id - 1) / 6; ++i) c.fill(star({10 + i * 6.0, 46}, 3, 1.3), hex(0xffd23a));
}

}  // namespace

void addJobIconPictures(Pictures& out, const std::string& catalogueDir) {
    // The list lives only as long as this loop, so the callback captures the job by value; a
    // reference would dangle by the time the picture is drawn. The id goes into the file name
    // without padding, and a repeated id would give two pictures the same name.
    for (const Job& job : readJobs(catalogueDir))
        out.push_back(
            {"task/job_icon_" + std::to_string(job.id) + ".png", 56, 50, [job](Canvas& c) { drawJobIcon(c, job); }});
}

}  // namespace uiart
