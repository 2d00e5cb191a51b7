#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "tests/support/EngineTest.h"

class BasePopup;
namespace qe {
class MenuItem;
class Node;
class Scene;
}  // namespace qe

namespace qtest {

// For tests of game popups and screen widgets: a running scene, the real catalogue, a fresh
// profile (first run, English), the "sd" pictures, the clock pinned, the visible area at the 320 × 480 design, and a
// log of every popup that disappeared.
class GameScreenTest : public EngineTest {
protected:
    static constexpr int kStart = 1700000000;

    void SetUp() override;
    void TearDown() override;

    // The popup on screen in front (in the topmost group), or null.
    static BasePopup* front();
    template <class T>
    static T* frontAs() {
        return dynamic_cast<T*>(front());
    }
    // The menu item with `tag` anywhere under `root`, or null.
    static qe::MenuItem* findItem(qe::Node* root, int tag);
    // Runs frames until every show or hide animation in progress has ended.
    void settle() { runFrames(40); }
    // The Android back key, as the running scene's detector receives it.
    static void pressBackKey();

    qe::Scene* scene = nullptr;
    std::vector<BasePopup*> disappeared;  // not retained: compare, don't use

private:
    class Observer : public qe::Ref {
    } observer_;
};

// The first node under `root` (itself included) whose displayed text is `text`, or null.
qe::Node* findNodeShowing(qe::Node* root, const std::string& text);

}  // namespace qtest
