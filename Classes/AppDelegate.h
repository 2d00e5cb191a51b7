#pragma once

// The game's side of the application lifecycle: the platform calls it at launch and when the app
// goes to the background and comes back.
class AppDelegate {
public:
    // Sets the view up, picks the resource set, creates the scene director and runs the splash.
    bool applicationDidFinishLaunching();
    // Before the view exists: picks the resource set for a frame of that height, as the launch
    // will, and starts the splash's pictures decoding meanwhile.
    static void prefetchLaunchPictures(float frameHeight);
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    // The run ends: the saves on their way are written before it does.
    void applicationWillTerminate();

    // Opens the finished screens the shipped game left without an entry (off unless asked for).
    void setAllScreensEnabled(bool enabled);
};
