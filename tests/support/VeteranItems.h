#pragma once
// A veteran's wardrobe, the same in the save-format fixtures and the profile benchmarks: `count`
// items drawn from the catalogue by a fixed seed, each in one of its colours. The fixtures hold
// the bytes this draws, so the draw must not change.
#include <cstddef>
#include <random>

#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/PlayerProfile.h"
#include "engine/base/Array.h"

namespace testsupport {

inline void ownCatalogueItems(PlayerProfile* profile, size_t count) {
    std::mt19937 random(2000);
    qe::Array* catalogue = DBManager::shareInstance()->loadAvatarItem();
    qe::Array* owned = profile->getOwnAvatarItems();
    owned->removeAllObjects();
    while (owned->count() < count) {
        auto* row = static_cast<DBAvatarItem*>(catalogue->objectAtIndex(random() % catalogue->count()));
        AvatarItem* item = AvatarItem::createWithItemID(row->getItemID());
        if (!item->colorList.empty()) item->setCurrentColorByIndex(random() % item->colorList.size());
        owned->addObject(item);
    }
}

}  // namespace testsupport
