/*
 * Prepares the game's data for tests that use it without an engine fixture. The first call sets
 * the resource and writable paths and then loads the avatar items; clearing the metadata goes
 * through the same setup, so it may come first in a test.
 */
#include "tests/support/GameData.h"

#include "Classes/Database/DBManager.h"
#include "Classes/Database/Database.h"
#include "Classes/Database/ResultSet.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/ProfileSaveQueue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TemporaryDirectory.h"

namespace testsupport {

namespace {

TemporaryDirectory& filesDirectory() {
    static TemporaryDirectory directory;
    return directory;
}

}  // namespace

void useBuiltGameData() {
    // The initialiser of a local static runs once per process, so later calls do not set the paths
    // again, even if something else has changed them since.
    static bool done = [] {
        qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
        qe::FileUtils::getInstance().setWritablePath(filesDirectory().path());
        AvatarItem::loadAllAvatarItem();
        qe::AutoreleasePool::getInstance().drain();
        return true;
    }();
    (void)done;
}

void waitForSaves() { ProfileSaveQueue::getInstance().finish(); }

void clearMetadata() {
    useBuiltGameData();
    // A save of the previous test landing after the clear would be this test's stored profile.
    waitForSaves();
    ResultSet* statement = DBManager::shareInstance()->getDynamicDatabase()->executeQuery("DELETE FROM metadata");
    statement->next();
    statement->finalize();
    qe::AutoreleasePool::getInstance().drain();
}

const std::string& gameDataFilesDirectory() { return filesDirectory().path(); }

}  // namespace testsupport
