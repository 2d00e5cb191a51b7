#include "Classes/Database/ReadTransaction.h"

#include "Classes/Database/Database.h"
#include "Classes/Database/ResultSet.h"

ReadTransaction::ReadTransaction(Database* database) : database_(database) {
    if (database_ && database_->isOpen() && !database_->isInBatch()) open_ = run("BEGIN");
}

ReadTransaction::~ReadTransaction() {
    // Nothing was written: ending it only gives the lock back, and a lock kept by a failed end
    // would stop the next write's transaction.
    if (open_ && !run("COMMIT")) static_cast<void>(run("ROLLBACK"));
}

bool ReadTransaction::run(const char* sql) {
    ResultSet* resultSet = database_->executeQuery(sql);
    resultSet->next();
    bool ok = resultSet->getColumns() != nullptr && !resultSet->hasFailed();
    database_->noteFailure(resultSet->getFailure());
    resultSet->finalize();
    return ok;
}
