/*
 * Keeps the running actions in one list per node and steps them each frame. entries_ and order_
 * hold the same nodes: the map finds a node's list, while the vector gives update() a fixed order,
 * by when each node got its entry. A node is retained once, when its entry is made, and released
 * when its last action goes; each listed action holds a retain of its own. update() works on
 * copies and looks things up again, because a stepped action may call back into the other methods.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace qe {

// Never deleted, so the manager stays usable while static objects are destroyed at exit.
ActionManager& ActionManager::getInstance() {
    static ActionManager* manager = new ActionManager();
    return *manager;
}

// paused counts only when this call makes the node's entry; a node already listed keeps its
// present state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    auto it = entries_.find(target);
    if (it == entries_.end()) {
        target->retain();
        order_.push_back(target);
        it = entries_.emplace(target, Entry{target, {}, paused}).first;
    }
    action->retain();
    it->second.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeActionAt(Entry& entry, size_t index) {
    Action* action = entry.actions[index];
    // Unlisted before the release, which may destroy the action.
    entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    action->release();
}

void ActionManager::dropEntryIfEmpty(Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end() || !it->second.actions.empty()) return;
    entries_.erase(it);
    order_.erase(std::find(order_.begin(), order_.end(), target));
    // Comes last because it may destroy the node.
    target->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // stop() has already cleared target_ when update() removes a finished action, so the original
    // target is the key.
    Node* target = action->getOriginalTarget();
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    auto& actions = it->second.actions;
    auto pos = std::find(actions.begin(), actions.end(), action);
    if (pos == actions.end()) return;
    removeActionAt(it->second, static_cast<size_t>(pos - actions.begin()));
    dropEntryIfEmpty(target);
}

// Removes the first match only; later actions with the same tag stay.
void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    auto& actions = it->second.actions;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i]->getTag() == tag) {
            removeActionAt(it->second, i);
            break;
        }
    }
    dropEntryIfEmpty(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    std::vector<Action*> actions;
    // Emptying the list first means that code run by a release cannot change the vector being
    // walked.
    actions.swap(it->second.actions);
    for (Action* a : actions) a->release();
    dropEntryIfEmpty(target);
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    auto it = entries_.find(target);
    if (it == entries_.end()) return nullptr;
    for (Action* a : it->second.actions)
        if (a->getTag() == tag) return a;
    return nullptr;
}

unsigned int ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    auto it = entries_.find(target);
    return it == entries_.end() ? 0 : static_cast<unsigned int>(it->second.actions.size());
}

void ActionManager::pauseTarget(Node* target) {
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = false;
}

void ActionManager::update(float dt) {
    std::vector<Node*> targets = order_;
    // Keeps each node in the copy alive even if an action drops its entry before its turn.
    for (Node* target : targets) target->retain();
    for (Node* target : targets) {
        auto it = entries_.find(target);
        if (it != entries_.end() && !it->second.paused) {
            // Step a snapshot; an action removed meanwhile is skipped because it is no longer listed.
            std::vector<Action*> actions = it->second.actions;
            for (Action* a : actions) a->retain();
            for (Action* action : actions) {
                // Looked up for each action, since the step before may have erased the entry.
                auto current = entries_.find(target);
                if (current == entries_.end()) break;
                auto& list = current->second.actions;
                if (std::find(list.begin(), list.end(), action) == list.end()) continue;
                action->step(dt);
                if (action->isDone()) {
                    action->stop();
                    removeAction(action);
                }
            }
            for (Action* a : actions) a->release();
        }
    }
    for (Node* target : targets) target->release();
}

}  // namespace qe
