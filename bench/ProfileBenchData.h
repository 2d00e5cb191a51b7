#pragma once
// The player profiles the profile benchmarks save and load: the real catalogue from the build's
// resources, a scratch files directory, and a fresh or a veteran player (2,000 owned items in
// their colours, every job in process, every boyfriend's present counting).
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/Database/DBManager.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Object/BoyfriendObject.h"
#include "Classes/Object/TaskObject.h"
#include "Classes/PlayerProfile.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/MessageBox.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/VeteranItems.h"

namespace bench {

struct ProfileScratch {
    std::string root;
    ProfileScratch() {
        // QUILLORA_BENCH_DIR=/dev/shm takes the disk's flushes out of the committed write.
        const char* base = std::getenv("QUILLORA_BENCH_DIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/quillora-bench-profile-XXXXXX";
        root = mkdtemp(&pattern[0]);
        // The metadata store opens on first use: point it at the built package first.
        qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
        qe::FileUtils::getInstance().setWritablePath(root + "/");
        qe::MessageBox::setPresenter([](const std::string&, const std::string&) {});
        DBManager::shareInstance();
        AvatarItem::loadAllAvatarItem();
        qe::Clock::setManual(1700000000);
    }
    ~ProfileScratch() { std::filesystem::remove_all(root); }
};

inline void useProfileScratch() { static ProfileScratch scratch; }

// The shared profile, fresh from newProfile() or a veteran's; retained by the profile cache.
inline PlayerProfile* makeProfile(bool veteran) {
    useProfileScratch();
    PlayerProfile::purgeInstance();
    PlayerProfile* profile = PlayerProfile::shareInstance();
    profile->newProfile();
    if (veteran) {
        testsupport::ownCatalogueItems(profile, 2000);
        profile->setCoin(8123456);
        profile->setGem(54321);
        profile->setLevel(137);
        profile->setPlayerName("Quillora the veteran");
        for (qe::Ref* task : *profile->getTaskObjectArray()) {
            static_cast<TaskObject*>(task)->setStatus(TASK_STATUS_IN_PROCESS);
            static_cast<TaskObject*>(task)->setStartTime(1699999000);
        }
        int index = 0;
        for (qe::Ref* object : *profile->getBfObjectArray()) {
            auto* boyfriend = static_cast<BoyfriendObject*>(object);
            boyfriend->lovePercentage = 100;
            boyfriend->setCurrentPresentIndex(++index % 2 ? PRESENT_SECOND : PRESENT_THIRD);
            boyfriend->presentStatus = PRESENT_STATUS_PAUSED;
            boyfriend->setRemainTime(1234 + index);
        }
    }
    qe::AutoreleasePool::getInstance().drain();
    return profile;
}

}  // namespace bench
