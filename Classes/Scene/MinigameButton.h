#pragma once
#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace qe {
class MenuItemFont;
class Node;
}  // namespace qe

// The minigames' plain red text buttons ("Scroll", "Back"): a font item alone in a vertically
// aligned menu above everything else of the screen. The text is looked up by key so it reads in
// the player's language.
namespace MinigameButton {
constexpr int kZOrder = 999;
// A size every language's word fits at: beside a reel, and in the gap between two card rows.
constexpr float kFontSize = 16;

qe::MenuItemFont* add(qe::Node* parent, const std::string& textKey, const qe::Vec2& position,
                      std::function<void()> pressed);
}  // namespace MinigameButton
