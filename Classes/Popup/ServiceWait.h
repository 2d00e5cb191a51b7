#pragma once

namespace qe {
class Node;
}
class BasePopup;
class ConnectingPopup;

// How a popup waits for an answer of the services SDK (a store query, a purchase, a takeover):
// the connecting popup on top blocks the screen until the answer comes. The wait owns the
// connecting popup it opened: only the wait ends it, and it ends when the wait's owner goes, so no
// connecting popup can outlive what would have ended it. An SDK that never answers must not lock
// the player out for ever, so a wait still open after kTimeoutSeconds of game time gives up with
// its time-out text (a store that is only slow has not failed: its late answer still counts), and
// a wait for an SDK that is not there at all (no SDK on the device, the host's --no-sdk) is not
// started: the caller fails it at once with "connect_fail_text".
class ServiceWait {
public:
    static constexpr float kTimeoutSeconds = 30;
    // Tag of the "connect_fail_text" message popup.
    static constexpr int kConnectFailTag = 20;
    // Tag of the message shown when the wait gives up.
    static constexpr int kTimedOutTag = 21;

    // The timer runs on `owner`, the popup that waits, and stops with it. `timeoutTextKey` is the
    // text shown when the wait gives up.
    ServiceWait(qe::Node* owner, const char* timeoutTextKey) : owner_(owner), timeoutTextKey_(timeoutTextKey) {}
    ~ServiceWait();
    ServiceWait(const ServiceWait&) = delete;
    ServiceWait& operator=(const ServiceWait&) = delete;

    // The connecting popup on top, and the timer started.
    void begin();
    // An answer came: this wait's connecting popup (if any) taken away, the timer stopped.
    void end();
    // The answer cannot come: the wait ended and the player told "connect_fail_text".
    void fail();
    // The wait's time is up: the wait ended and the player shown the time-out text.
    void giveUp();
    bool isWaiting() const { return waiting_; }
    ConnectingPopup* getConnectingPopup() const { return connecting_; }

    // The game's idiom for a popup over whatever shows: inside the front idle popup when there is
    // one, else queued as a popup of its own.
    static void showOnTop(BasePopup* popup);

private:
    void showMessage(const char* textKey, int tag);

    qe::Node* owner_;
    const char* timeoutTextKey_;
    ConnectingPopup* connecting_ = nullptr;  // retained while the wait is open
    bool waiting_ = false;
};
