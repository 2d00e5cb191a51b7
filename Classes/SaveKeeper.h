#pragma once
#include <string>

// The game's "not saved yet" state. A write the store did not take is never dropped: the
// profile's unsaved changes and every setting that failed to store are kept here and tried
// again every couple of seconds of play, at every later save, and when the game goes to the
// background; the player is told once that her progress cannot be saved yet.
namespace SaveKeeper {

// Stores a setting now, or keeps it for the retries; answers whether it is stored.
bool storeSetting(bool value, const std::string& key);
bool storeSetting(long long value, const std::string& key);

// The profile's last save did not reach the store (or did).
void profileSaveFailed();
void profileSaved();
bool hasUnsavedChanges();
bool isProfileUnsaved();

// Tries everything pending at once; true when nothing is left unsaved.
bool retryNow();

// Seconds of play between two retries.
constexpr float kRetryInterval = 2.0f;

// Drops every pending write (tests that run several launches in one process).
void forgetAll();

}  // namespace SaveKeeper
