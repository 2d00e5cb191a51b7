/*
 * Turns a notice into a localized message box and keeps the set of those already shown, which tell
 * consults and forgetAll empties.
 */
#include "Classes/DataNotices.h"

#include <cstdio>
#include <set>

#include "Localization/LocalizedString.h"
#include "engine/base/MessageBox.h"

namespace DataNotices {

namespace {

// Built on the first call, so it is ready however early a notice comes.
std::set<Notice>& told() {
    static std::set<Notice> notices;
    return notices;
}

const char* textKey(Notice notice) {
    switch (notice) {
        case Notice::CatalogueDamaged: return "data_catalogue_damaged_text";
        case Notice::SaveFileDamagedKept: return "data_save_damaged_kept_text";
        case Notice::SaveFileDamagedNotKept: return "data_save_damaged_not_kept_text";
        case Notice::CannotSaveYet: return "data_cannot_save_text";
    }
    return "";
}

// These already tell her that nothing is being saved.
bool saysNothingIsSaved(Notice notice) {
    return notice == Notice::CatalogueDamaged || notice == Notice::SaveFileDamagedNotKept;
}

}  // namespace

void tell(Notice notice, const std::string& detail) {
    // Logged on each call that brings a detail, even when the box is held back below.
    if (!detail.empty()) std::fprintf(stderr, "saved data: %s: %s\n", textKey(notice), detail.c_str());
    if (told().count(notice)) return;
    // Works one way only: a graver notice that comes after this one is still shown.
    if (notice == Notice::CannotSaveYet)
        for (Notice other : told())
            if (saysNothingIsSaved(other)) return;
    told().insert(notice);
    qe::MessageBox::show(LocalizedString(textKey(notice)), LocalizedString("data_notice_title"));
}

void forgetAll() { told().clear(); }

}  // namespace DataNotices
