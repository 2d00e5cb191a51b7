#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <string>

#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Database/Database.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/PlayerProfile.h"
#include "Classes/ProfileSaveQueue.h"
#include "Classes/SaveKeeper.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MessageBox.h"
#include "engine/base/Scheduler.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "extensions/JsonHelper/JsonHelper.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/support/ReportingChild.h"
#include "tests/support/TemporaryDirectory.h"

// A game saving its profile on the save worker, killed (SIGKILL) at random moments: the store
// must then hold the profile of one whole save, never a torn one, and never one older than a save
// the game was told is done.
namespace {

constexpr int kRounds = 12;

// The name carries the save's number and a length derived from it, so a profile whose coins and
// name come from different saves, or a text cut short, shows.
std::string nameFor(int n) { return std::string(40 + n % 300, static_cast<char>('a' + n % 26)) + std::to_string(n); }

void useStoreIn(const std::string& directory) {
    qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
    qe::FileUtils::getInstance().setWritablePath(directory);
}

// The child: a veteran-sized profile saved again and again, most saves queued as the game queues
// them (several may merge while one is written), every fifth one waited for. After each frame in
// which the queue has told everything, the number of the last save goes down the pipe.
[[noreturn]] void saveForever(const std::string& directory, int pipeOut) {
    useStoreIn(directory);
    qe::MessageBox::setPresenter([](const std::string&, const std::string&) {});
    qe::Clock::setManual(1700000000);
    AvatarItem::loadAllAvatarItem();
    PlayerProfile* profile = PlayerProfile::shareInstance();
    int n = 1;
    if (profile->loadStoredProfile() == PlayerProfile::LoadResult::Loaded) {
        n = profile->getCoin() + 1;
    } else {
        profile->newProfile();
        qe::Array* catalogue = DBManager::shareInstance()->loadAvatarItem();
        for (size_t i = 0; i < 1500; ++i) {
            auto* row = static_cast<DBAvatarItem*>(catalogue->objectAtIndex(i % catalogue->count()));
            profile->getOwnAvatarItems()->addObject(AvatarItem::createWithItemID(row->getItemID()));
        }
    }
    for (;; ++n) {
        profile->setCoin(n);
        profile->setPlayerName(nameFor(n));
        if (n % 5 == 0) {
            if (!profile->saveProfile()) _exit(2);
        } else {
            profile->saveChanges();
        }
        qe::Scheduler::getInstance().update(1.0f / 60);
        if (SaveKeeper::isProfileUnsaved()) _exit(3);
        if (ProfileSaveQueue::getInstance().isIdle() && write(pipeOut, &n, sizeof n) != sizeof n) _exit(4);
        qe::AutoreleasePool::getInstance().drain();
    }
}

TEST(ProfileSaveKill, TheStoreHoldsOneWholeSaveNoOlderThanTheLastOneToldDone) {
    testsupport::TemporaryDirectory directory;
    std::mt19937 random(2026);
    int acknowledged = 0;
    for (int round = 0; round < kRounds; ++round) {
        testsupport::ReportingChild child([&](int reportFd) { saveForever(directory.path(), reportFd); });
        ASSERT_TRUE(child.started());
        // Once the game has saved (its first save told done), kill it at a random moment.
        int n = 0;
        if (read(child.reports(), &n, sizeof n) == sizeof n) acknowledged = n;
        usleep(static_cast<useconds_t>(random() % 40000));
        const int status = child.killAndReap();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself: " << WEXITSTATUS(status);
        while (read(child.reports(), &n, sizeof n) == sizeof n) acknowledged = n;

        // Read as the next launch reads it, in a store of this process's own.
        useStoreIn(directory.path());
        {
            auto store = std::make_unique<DBManager>(Database::create("dynamic_table", true),
                                                     Database::create("static_table", false));
            ASSERT_TRUE(store->getDynamicDatabase()->isOpen()) << "round " << round;
            qe::String* stored = store->getStringFromKey("myProfile");
            ASSERT_NE(stored, nullptr) << "round " << round;
            qe::Dictionary* profile = JsonToDictionary(PlayerProfile::urlDecode(stored->getString()));
            ASSERT_NE(profile, nullptr) << "round " << round << ": the stored text does not read";
            auto* coin = qe::as<Number<int>>(profile->objectForKey("coin"));
            auto* name = qe::as<qe::String>(profile->objectForKey("playerName"));
            ASSERT_TRUE(coin && name) << "round " << round;
            EXPECT_GE(coin->getValue(), acknowledged) << "round " << round << ": a save told done is lost";
            EXPECT_EQ(name->getString(), nameFor(coin->getValue())) << "round " << round << ": a torn save";
            auto* items = qe::as<qe::Array>(profile->objectForKey("InventoryAvatarItemRoot"));
            ASSERT_NE(items, nullptr);
            EXPECT_GE(items->count(), 1500u) << "round " << round;
            acknowledged = coin->getValue();
        }
        qe::AutoreleasePool::getInstance().drain();
    }
    EXPECT_GE(acknowledged, kRounds);
}

}  // namespace
