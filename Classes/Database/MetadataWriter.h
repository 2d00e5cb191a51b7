#pragma once
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

// A connection of its own to the writable store's file, for a thread that only writes metadata
// rows (the profile's saves): each group of rows is one committed transaction, the rows as
// DBManager's setters store them. It lives and is used on one thread; the file was opened,
// checked and, when damaged, replaced by DBManager before any row comes here.
class MetadataWriter {
public:
    using Value = std::variant<long long, bool, std::string>;
    struct Row {
        std::string key;
        Value value;
    };

    MetadataWriter() = default;
    ~MetadataWriter();
    MetadataWriter(const MetadataWriter&) = delete;
    MetadataWriter& operator=(const MetadataWriter&) = delete;

    // Stores every row or none, in the file at `path` (opened on first use, and again after a
    // failure or for another path); answers whether they are committed. `failure` says why not.
    [[nodiscard]] bool writeTogether(const std::string& path, const std::vector<Row>& rows, std::string& failure);

private:
    bool open(const std::string& path, std::string& failure);
    void close();
    bool run(const char* sql, std::string& failure);
    bool insert(const Row& row, std::string& failure);

    std::string path_;
    sqlite3* connection_ = nullptr;
};
