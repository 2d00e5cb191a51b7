/*
 * Checks whom a notification reaches and in what order, above all when handlers change the
 * observer list while it is being delivered. Listeners append to one shared log, so its content is
 * the delivery order. Each test uses its own centre, and a handler can run a hook that posts, adds
 * or removes observers from inside the delivery.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Integer.h"
#include "engine/base/NotificationCenter.h"

using namespace qe;

namespace {

class Listener : public Ref {
public:
    Listener(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    // Logs the name, followed by the number if the post carried an Integer. A post without an
    // object gives a null pointer, which the cast passes on as null, so only the name is logged.
    void heard(Ref* object) {
        auto* number = dynamic_cast<Integer*>(object);
        log_->push_back(name_ + (number ? ":" + std::to_string(number->getValue()) : ""));
        // Called after the entry is logged, so a nested post made by the hook logs behind it.
        if (onHeard) onHeard();
    }
    std::function<void()> onHeard;

private:
    std::vector<std::string>* log_;
    std::string name_;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance().drain(); }
    NotificationCenter* center = NotificationCenter::create();
    std::vector<std::string> log;
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderOncePerTargetAndName) {
    Listener a(&log, "a"), b(&log, "b");
    center->addObserver(&a, &Listener::heard, "N");
    center->addObserver(&b, &Listener::heard, "N");
    center->addObserver(&a, &Listener::heard, "N");  // repeated: ignored
    center->addObserver(&b, &Listener::heard, "Other");
    center->postNotification("N", Integer::create(3));
    // The second registration of a adds no second "a:3", and b's registration for "Other" does not
    // answer to "N".
    EXPECT_EQ(log, (std::vector<std::string>{"a:3", "b:3"}));
}

TEST_F(NotificationCenterTest, SenderFilterDeliversOnlyThatObject) {
    Listener a(&log, "a");
    Integer* mine = Integer::create(1);
    // The last argument restricts the observer to posts that carry this object, so the post with 2
    // is passed over.
    center->addObserver(&a, &Listener::heard, "N", mine);
    center->postNotification("N", Integer::create(2));
    center->postNotification("N", mine);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
}

TEST_F(NotificationCenterTest, ObserversRemovedDuringDeliveryAreSkippedAndAddedOnesWaitForTheNextPost) {
    Listener a(&log, "a"), b(&log, "b"), late(&log, "late");
    // Runs while "N" is being delivered to a, before b has had its turn.
    a.onHeard = [&] {
        center->removeObserver(&b, "N");
        center->addObserver(&late, &Listener::heard, "N");
    };
    center->addObserver(&a, &Listener::heard, "N");
    center->addObserver(&b, &Listener::heard, "N");
    center->postNotification("N");
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // Otherwise the second post would change the observers again, and the result would no longer
    // show only what the first one left behind.
    a.onHeard = nullptr;
    log.clear();
    center->postNotification("N");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));
}

TEST_F(NotificationCenterTest, AHandlerMayPostAgainAndRemoveEveryoneIncludingItself) {
    Listener a(&log, "a"), b(&log, "b");
    int depth = 0;
    std::vector<int> removed;
    a.onHeard = [&] {
        // The depth check stops the recursion: only the first call posts again.
        if (++depth == 1) center->postNotification("N");
        removed.push_back(center->removeAllObservers(&b));
        center->removeAllObservers(&a);
    };
    center->addObserver(&a, &Listener::heard, "N");
    center->addObserver(&b, &Listener::heard, "N");
    center->postNotification("N");
    // The nested post reached a again but never b, which the nested handler removed first.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
    // The nested call finishes first and removes b's one registration; when the outer call goes
    // on, none is left, so it gets 0. Both calls then remove a, the second time with nothing to
    // remove.
    EXPECT_EQ(removed, (std::vector<int>{1, 0}));
    EXPECT_FALSE(center->hasObserver(&a, "N"));
}

TEST_F(NotificationCenterTest, PrivateCentresAreIndependentOfTheSharedOne) {
    Listener a(&log, "a");
    center->addObserver(&a, &Listener::heard, "N");
    // Same name, but posted through the shared centre, so the observer of the private one must not
    // hear it.
    NotificationCenter::getInstance()->postNotification("N");
    EXPECT_TRUE(log.empty());
    center->removeAllObservers(&a);
}

}  // namespace
