/*
 * Passes typed text and deletions to the one attached delegate and tells the keyboard listener
 * when the keyboard opens or closes. attached_ links the two sides: every way of detaching clears
 * it before didDetachWithIME or the listener runs, so those callbacks already see the keyboard as
 * free.
 */
#include "engine/ui/IMEDispatcher.h"

namespace qe {

IMEDispatcher& IMEDispatcher::getInstance() {
    static IMEDispatcher dispatcher;
    return dispatcher;
}

bool IMEDispatcher::attachDelegate(IMEDelegate* delegate) {
    if (!delegate) return false;
    if (delegate == attached_) return true;
    // The newcomer is asked first and the current delegate second, so a refusal by either leaves
    // the existing attachment untouched.
    if (!delegate->canAttachWithIME()) return false;
    // Another field loses the keyboard first (it stays open for the new one).
    if (IMEDelegate* previous = attached_) {
        if (!previous->canDetachWithIME()) return false;
        attached_ = nullptr;
        previous->didDetachWithIME();
    }
    attached_ = delegate;
    delegate->didAttachWithIME();
    // In a handover the listener hears true again with no false in between.
    if (listener_) listener_(true);
    return true;
}

bool IMEDispatcher::detachDelegate(IMEDelegate* delegate) {
    if (!delegate || delegate != attached_ || !delegate->canDetachWithIME()) return false;
    close(delegate);
    return true;
}

void IMEDispatcher::close(IMEDelegate* delegate) {
    attached_ = nullptr;
    delegate->didDetachWithIME();
    if (listener_) listener_(false);
    delegate->keyboardDidHide();
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate) {
    if (delegate != attached_) return;
    attached_ = nullptr;
    if (listener_) listener_(false);
}

void IMEDispatcher::insertText(const std::string& utf8) {
    if (attached_ && !utf8.empty()) attached_->insertText(utf8);
}

void IMEDispatcher::deleteBackward() {
    if (attached_) attached_->deleteBackward();
}

void IMEDispatcher::keyboardHidden() {
    if (!attached_) return;
    // The keyboard is gone whatever the delegate answers; asking still tells it it is detaching.
    attached_->canDetachWithIME();
    close(attached_);
}

}  // namespace qe
