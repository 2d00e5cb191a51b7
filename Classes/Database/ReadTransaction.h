#pragma once

class Database;

// Holds one read transaction on a database for its lifetime, so that a reader running several
// statements takes the file lock once and sees one state of the file throughout. Inside a
// transaction that is already open (a batch of writes) it does nothing. A transaction that cannot
// be begun leaves the statements to run one by one, as they would without it: their answers are
// the same.
class ReadTransaction {
public:
    explicit ReadTransaction(Database* database);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

    bool isOpen() const { return open_; }

private:
    bool run(const char* sql);

    Database* database_;
    bool open_ = false;
};
