#pragma once

class LoadingSceneHelper;

// A direct child of a loading scene helper that wants to hear when loading starts and ends.
class LoadingSceneChildDelegate {
public:
    virtual ~LoadingSceneChildDelegate() = default;
    virtual void loadingDidStart(LoadingSceneHelper* helper) = 0;
    virtual void loadingDidEnd(LoadingSceneHelper* helper) = 0;
};
