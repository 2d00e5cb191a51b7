#pragma once
#include <memory>
#include <string>

#include "Classes/Database/DBManager.h"
#include "Classes/Database/Database.h"
#include "Classes/PlayerProfile.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "extensions/JsonHelper/JsonHelper.h"

namespace testsupport {

// The host's writable store in a data directory, opened as the game opens it, for as long as the
// object lives: tests read what a host run saved and prepare what the next run finds.
class HostStore {
public:
    explicit HostStore(const std::string& dataDirectory) {
        qe::FileUtils& files = qe::FileUtils::getInstance();
        std::string previous = files.getWritablePath();
        files.setWritablePath(dataDirectory);
        store_ = std::make_unique<DBManager>(Database::create("dynamic_table", true), nullptr);
        files.setWritablePath(previous);
    }
    ~HostStore() {
        store_.reset();
        qe::AutoreleasePool::getInstance().drain();
    }
    DBManager* operator->() const { return store_.get(); }
    // The saved profile, decoded; null when there is none.
    qe::Dictionary* profile() const {
        qe::String* stored = store_->getStringFromKey("myProfile");
        return stored ? JsonToDictionary(PlayerProfile::urlDecode(stored->getString())) : nullptr;
    }
    bool saveProfile(qe::Dictionary* profile) const {
        return store_->setValueForKey(PlayerProfile::urlEncode(DictionaryToJson(profile)), "myProfile");
    }

private:
    std::unique_ptr<DBManager> store_;
};

}  // namespace testsupport
