#include "Classes/Object/SkipPrice.h"

#include <algorithm>

int getSkipGemPrice(int minutesLeft, int fullPrice, int totalMinutes) {
    if (fullPrice <= 0) return 0;
    if (totalMinutes <= 0) return fullPrice;
    float rate = static_cast<float>(fullPrice + 1) / static_cast<float>(totalMinutes);
    // Clamping before truncating gives the same whole number for every in-range product, and
    // keeps an absurd saved time from overflowing the conversion.
    float price = std::min(std::max(static_cast<float>(minutesLeft) * rate, 1.0f), static_cast<float>(fullPrice));
    return static_cast<int>(price);
}
