#pragma once

// The girl's skeleton slots that her items fill. The game clears them all before dressing her, and
// her shipped skeleton must carry every one, so this single list serves both.
inline constexpr const char* kFemaleAvatarSlots[] = {
    "eye_shape", "eye_ball", "eye_shadow", "lip", "rouge", "chest", "face", "hip", "left_arm", "left_foot",
    "left_hand", "left_lower_leg", "left_upper_leg", "left_shoulder", "right_arm", "right_foot", "right_hand",
    "right_lower_leg", "right_upper_leg", "right_shoulder", "bottom_hip", "bottom_back", "bottom_l_upper_leg",
    "bottom_r_upper_leg", "bottom_l_lower_leg", "bottom_r_lower_leg", "bag_hand", "bag_shoulder", "top_waist",
    "top_chest", "top_l_arm", "top_r_arm", "top_l_shoulder", "top_r_shoulder", "hair_front", "hair_back",
    "shoes_left", "shoes_right", "shoes_l_lower_leg", "shoes_r_lower_leg", "leggings_hip", "leggings_r_upper_leg",
    "leggings_r_lower_leg", "leggings_r_foot", "leggings_l_upper_leg", "leggings_l_lower_leg", "leggings_l_foot",
    "one_piece_l_upper_leg", "one_piece_r_upper_leg", "one_piece_l_lower_leg", "one_piece_r_lower_leg",
    "one_piece_l_arm", "one_piece_r_arm", "one_piece_chest", "one_piece_waist", "one_piece_l_shoulder",
    "one_piece_r_shoulder", "head_accessories", "necklace",
};
