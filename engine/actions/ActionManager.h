#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

namespace qe {

class Action;
class Node;

// Steps every running action once per frame. A node with actions is retained until they end or
// are stopped, so an action never steps a destroyed node. Actions may start or stop actions
// (on their own node too) while being stepped.
class ActionManager {
public:
    static ActionManager& getInstance();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    unsigned int numberOfRunningActionsInTarget(Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        Node* target;
        std::vector<Action*> actions;
        bool paused = false;
    };
    void removeActionAt(Entry& entry, size_t index);
    void dropEntryIfEmpty(Node* target);

    std::unordered_map<Node*, Entry> entries_;
    std::vector<Node*> order_;
};

}  // namespace qe
