#pragma once
#include <functional>
#include <string>

namespace qe {

// Something that takes text from the soft keyboard (a text field).
class IMEDelegate {
public:
    virtual ~IMEDelegate() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    // The keyboard has closed; the delegate is no longer attached.
    virtual void keyboardDidHide() {}

protected:
    friend class IMEDispatcher;
    // The dispatcher's side of attaching: answered false, the delegate refuses.
    virtual bool canAttachWithIME() { return true; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return true; }
    virtual void didDetachWithIME() {}
};

// The soft keyboard: at most one delegate is attached and gets what is typed. The platform side
// (the desktop host: window key events and the script's `type` command) feeds it through
// insertText / deleteBackward and reports the keyboard closing with keyboardHidden; it learns
// when the game opens or closes the keyboard from the keyboard listener.
class IMEDispatcher {
public:
    using KeyboardListener = std::function<void(bool open)>;

    static IMEDispatcher& getInstance();

    // For delegates: answers whether the delegate is attached afterwards.
    bool attachDelegate(IMEDelegate* delegate);
    // Closes the keyboard when `delegate` is the attached one and agrees. Answers whether it
    // was detached.
    bool detachDelegate(IMEDelegate* delegate);
    // A delegate going away (destroyed) is forgotten without any callback.
    void removeDelegate(IMEDelegate* delegate);
    IMEDelegate* getAttachedDelegate() const { return attached_; }
    bool isKeyboardOpen() const { return attached_ != nullptr; }

    // For the platform side.
    void insertText(const std::string& utf8);
    void deleteBackward();
    // The user closed the keyboard: the attached delegate is detached and told.
    void keyboardHidden();
    void setKeyboardListener(KeyboardListener listener) { listener_ = std::move(listener); }

private:
    IMEDispatcher() = default;
    void close(IMEDelegate* delegate);

    IMEDelegate* attached_ = nullptr;
    KeyboardListener listener_;
};

}  // namespace qe
