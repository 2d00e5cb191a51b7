#pragma once

namespace qe {
class Node;
}
class BasePopup;

// How a popup waits for an answer of the services SDK (a store query, a purchase, a takeover):
// the connecting popup on top blocks the screen until the answer comes. An SDK that never answers
// must not lock the player out for ever, so a wait still open after kTimeoutSeconds of game time
// ends with the "connect_fail_text" message, and a wait for an SDK that is not there at all (no
// SDK on the device, the host's --no-sdk) is not started: the caller fails it at once.
class ServiceWait {
public:
    static constexpr float kTimeoutSeconds = 30;
    // Tag of the "connect_fail_text" message popup.
    static constexpr int kConnectFailTag = 20;

    // The timer runs on `owner`, the popup that waits, and stops with it.
    explicit ServiceWait(qe::Node* owner) : owner_(owner) {}
    ServiceWait(const ServiceWait&) = delete;
    ServiceWait& operator=(const ServiceWait&) = delete;

    // The connecting popup on top, and the timer started.
    void begin();
    // An answer came: the front idle connecting popup (if any) hidden, the timer stopped.
    void end();
    // The answer cannot come: the wait ended and the player told "connect_fail_text".
    void fail();
    bool isWaiting() const { return waiting_; }

    // The game's idiom for a popup over whatever shows: inside the front idle popup when there is
    // one, else queued as a popup of its own.
    static void showOnTop(BasePopup* popup);

private:
    qe::Node* owner_;
    bool waiting_ = false;
};
