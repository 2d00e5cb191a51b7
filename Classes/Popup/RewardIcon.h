#pragma once
#include <string>

namespace qe {
class Node;
}  // namespace qe
class RewardObject;

// The pictures that tell the player what a reward gave: one icon per currency or experience,
// each carrying its "+amount", and the icon of a rewarded item.
class RewardIcon {
public:
    enum Kind { GEMS, COINS, EXPERIENCE };

    static qe::Node* create(Kind kind, int amount);
    // The item's own icon node, or null when the reward holds no item.
    static qe::Node* createForItem(RewardObject* reward);
    // "+%d" of the amount.
    static std::string amountText(int amount);
    // A localised text with one "%d" replaced by the number. The text comes from a strings file,
    // so it is never used as a printf format: "%%" reads as "%", any other "%" stays as it is.
    static std::string formatWithNumber(const std::string& text, int number);
};
