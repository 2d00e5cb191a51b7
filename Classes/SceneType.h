#pragma once

// Destination of a scene change made through GameDirector::goScene. The underlying type is fixed
// so that any stored or received number is a valid value (unknown ones build nothing).
enum SCENE_TYPE : int {
    SCENE_TYPE_MAIN_STREET = 0,
    SCENE_TYPE_HOME = 1,
    SCENE_TYPE_TASK = 2,
    SCENE_TYPE_CLUB = 3,
    SCENE_TYPE_CLUB_FLOOR = 4,
    SCENE_TYPE_GACHA = 5,
    SCENE_TYPE_SHOP = 6,
};
