/*
 * Copies a PlayerProfile into nested engine dictionaries and arrays and has DictionaryToJson turn
 * the finished tree into text. Plain values sit at the root; tasks and boyfriends become
 * dictionaries keyed by name key and by ID, while the owned and equipped items become arrays built
 * by one shared helper. The profile is only read. Objects of another type, and tasks or boyfriends
 * without their database record, are left out, so the output can hold fewer entries than the
 * profile's arrays.
 */
#pragma once
// The profile's text as the game built it before it wrote the JSON straight from its objects: an
// engine dictionary tree, then a RapidJSON document, then the text. Kept here only as the
// profile benchmarks' "before" figure, timed in the same run as today's writer (it gives the same
// bytes for the benchmark's profiles, which hold no items unknown to the catalogue).
#include <string>

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Database/DBTask.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Object/BoyfriendObject.h"
#include "Classes/Object/TaskObject.h"
#include "Classes/PlayerProfile.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "extensions/JsonHelper/JsonHelper.h"
#include "extensions/JsonHelper/Number.h"

namespace bench {

// The tree holds objects, not plain numbers, so each int is wrapped in a Number before it is
// stored.
inline void legacySetInt(qe::Dictionary* object, const char* key, int value) {
    object->setObject(Number<int>::numberWithValue(value), key);
}

inline qe::Array* legacyItems(const qe::Array* items) {
    // The capacity is the full count, although skipped objects can leave the list shorter.
    qe::Array* list = qe::Array::createWithCapacity(items->count());
    for (qe::Ref* object : *items) {
        auto* item = qe::as<AvatarItem>(object);
        if (!item) continue;
        qe::Dictionary* element = qe::Dictionary::create();
        // An item without a colour is written as 0, so every element has both keys.
        legacySetInt(element, "color", item->gethasColor() ? color3BToint444(item->getCurrentColor()) : 0);
        element->setObject(qe::String::create(item->getItemID()), "item_id");
        list->addObject(element);
    }
    return list;
}

inline std::string legacyProfileJson(const PlayerProfile& profile) {
    qe::Dictionary* root = qe::Dictionary::create();
    legacySetInt(root, "coin", profile.getCoin());
    legacySetInt(root, "energy", profile.getEnergy());
    legacySetInt(root, "gem", profile.getGem());
    legacySetInt(root, "level", profile.getLevel());
    legacySetInt(root, "exp", profile.getExp());
    // Start times are wrapped as long long; legacySetInt takes an int and would narrow them.
    root->setObject(Number<long long>::numberWithValue(profile.getEnergyRecoverStartTime()), "energy_recover");
    legacySetInt(root, "bf_id", profile.getCurrentBFID());
    legacySetInt(root, "lang", profile.getLanguage());
    legacySetInt(root, "buy_item_count", profile.getBuyItemCount());
    root->setObject(qe::String::create(profile.getProfileID()), "profileID");
    root->setObject(qe::String::create(profile.getPlayerName()), "playerName");

    qe::Dictionary* tasks = qe::Dictionary::create();
    for (qe::Ref* object : *profile.getTaskObjectArray()) {
        auto* task = qe::as<TaskObject>(object);
        // The database record supplies the key the state is stored under, so a task without one
        // cannot be written.
        if (!task || !task->getDBTask()) continue;
        qe::Dictionary* state = qe::Dictionary::create();
        state->setObject(Number<long long>::numberWithValue(task->getStartTime()), "startTime");
        legacySetInt(state, "status", task->status);
        tasks->setObject(state, task->getDBTask()->getNameKey());
    }
    root->setObject(tasks, "taskObjRoot");

    qe::Dictionary* boyfriends = qe::Dictionary::create();
    for (qe::Ref* object : *profile.getBfObjectArray()) {
        auto* boyfriend = qe::as<BoyfriendObject>(object);
        if (!boyfriend || !boyfriend->getDBBoyfriend()) continue;
        qe::Dictionary* state = qe::Dictionary::create();
        state->setObject(Number<long long>::numberWithValue(boyfriend->getStartTime()), "startTime");
        legacySetInt(state, "remainTime", boyfriend->getRemainTime());
        legacySetInt(state, "status", boyfriend->presentStatus);
        // Wrapped as a float because going through legacySetInt would drop the fraction.
        state->setObject(Number<float>::numberWithValue(boyfriend->lovePercentage), "flirtPercent");
        legacySetInt(state, "index", boyfriend->getCurrentPresentIndex());
        // Keys are text, so the numeric ID is converted: 12 is stored under "12".
        boyfriends->setObject(state, std::to_string(boyfriend->getDBBoyfriend()->getBfID()));
    }
    root->setObject(boyfriends, "bfObjRoot");

    root->setObject(legacyItems(profile.getOwnAvatarItems()), "InventoryAvatarItemRoot");
    root->setObject(legacyItems(profile.getEquipAvatarItems()), "EquipAvatarItemRoot");
    return DictionaryToJson(root, 2);
}

}  // namespace bench
