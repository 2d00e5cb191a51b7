#pragma once
#include <string>

// What the player is told, in her language, when her saved data is at risk. Each notice is shown
// at most once a run, in the engine's message box, so one failure never turns into a stream of
// boxes. A notice that already says the game cannot save covers the later "not saved yet" one.
namespace DataNotices {

enum class Notice {
    // The packaged catalogue cannot be read: the game must be reinstalled.
    CatalogueDamaged,
    // The save file could not be read; it was copied aside and the game starts afresh.
    SaveFileDamagedKept,
    // The save file, or the profile in it, could not be read nor kept aside: it is left untouched,
    // nothing is saved this run, and the next launch tries again.
    SaveFileDamagedNotKept,
    // The storage cannot be written (read-only or full): progress is not saved for now.
    CannotSaveYet,
};

// Shows the notice unless it was shown this run; `detail` goes to the log only.
void tell(Notice notice, const std::string& detail = std::string());
// For tests that run several launches in one process.
void forgetAll();

}  // namespace DataNotices
