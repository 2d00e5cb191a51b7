#pragma once

// A scene that loads its resources while a loading scene is showing.
class LoadingDelegate {
public:
    virtual ~LoadingDelegate() = default;
    virtual int getLoadingPercent() { return 0; }
    virtual void startLoad() {}
    virtual void endLoad() {}
};
