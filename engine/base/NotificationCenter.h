#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace qe {

// Named synchronous notifications. There is a shared default centre and any number of private
// ones (the services bridge keeps its own). Observers may be added or removed, and the centre
// posted to again, from inside a handler: delivery walks a snapshot and skips removed observers.
// Targets are not retained; each registers in its construction and removes itself before it dies.
class NotificationCenter : public Ref {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();
    static NotificationCenter* create();

    // One registration per (target, name); a repeated one is ignored. With `sender` set, only
    // notifications whose object is that sender are delivered.
    void addObserver(Ref* target, Handler handler, const std::string& name, Ref* sender = nullptr);
    template <class T>
    void addObserver(T* target, void (T::*method)(Ref*), const std::string& name, Ref* sender = nullptr) {
        addObserver(
            target, [target, method](Ref* object) { (target->*method)(object); }, name, sender);
    }

    void removeObserver(Ref* target, const std::string& name);
    // Answers how many registrations were removed.
    int removeAllObservers(Ref* target);
    bool hasObserver(Ref* target, const std::string& name) const;

    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    NotificationCenter() = default;

    struct Observer {
        Ref* target;
        Handler handler;
        std::string name;
        Ref* sender;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace qe
