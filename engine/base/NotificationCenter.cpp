/*
 * Keeps observers in registration order and calls the matching ones directly inside
 * postNotification(). Each registration is shared between the list and a delivery under way, so
 * its `removed` flag tells that delivery about a removal made by a handler.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace qe {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter* shared = new NotificationCenter();
    return shared;
}

NotificationCenter* NotificationCenter::create() {
    auto* c = new NotificationCenter();
    c->autorelease();
    return c;
}

void NotificationCenter::addObserver(Ref* target, Handler handler, const std::string& name, Ref* sender) {
    // A repeat keeps the first handler and sender, even when the new ones differ.
    if (hasObserver(target, name)) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, std::move(handler), name, sender}));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    auto it = std::find_if(observers_.begin(), observers_.end(),
                           [&](const auto& o) { return o->target == target && o->name == name; });
    if (it == observers_.end()) return;
    (*it)->removed = true;
    observers_.erase(it);
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    for (auto& o : observers_)
        if (o->target == target) {
            o->removed = true;
            ++removed;
        }
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const auto& o) { return o->removed; }),
                     observers_.end());
    return removed;
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Shared pointers keep a handler alive while it runs, even if it removes itself. An observer
    // added by a handler is not in this copy and first hears the next post.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& o : observers_)
        if (o->name == name) snapshot.push_back(o);
    for (const auto& o : snapshot) {
        if (o->removed) continue;
        // A null sender accepts every object; a set one also skips posts with a null object.
        if (o->sender && o->sender != object) continue;
        o->handler(object);
    }
}

}  // namespace qe
