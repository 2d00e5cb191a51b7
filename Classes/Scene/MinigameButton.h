#pragma once
#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace qe {
class MenuItemFont;
class Node;
}  // namespace qe

// The minigames' plain text buttons ("Scroll", "Back", "start"): a font item alone in a vertically
// aligned, drag-tolerant menu above everything else of the screen (the menu is the item's parent). The text is looked
// up by key so it reads in the player's language.
namespace MinigameButton {
constexpr int kZOrder = 999;
// A size every language's word fits at: beside a reel, and in the gap between two card rows.
constexpr float kFontSize = 16;

constexpr float kLargeFontSize = 24;
const qe::Color3B kRed(255, 0, 0);
const qe::Color3B kYellow(255, 255, 0);

qe::MenuItemFont* add(qe::Node* parent, const std::string& textKey, const qe::Vec2& position,
                      std::function<void()> pressed, const qe::Color3B& colour = kRed, float fontSize = kFontSize);
}  // namespace MinigameButton
