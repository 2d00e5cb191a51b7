#pragma once
#include <SDL.h>

#include <string>

#include "engine/render/GLView.h"

namespace qhost {

// The GL view in an SDL2 window with an OpenGL ES 2.0 context (SDL_VIDEODRIVER=offscreen works
// without a display). The frame is drawn offscreen like everywhere else; present() copies it to
// the window and swaps.
class WindowGLView : public qe::GLView {
public:
    // Autoreleased; null (with the reason printed) when SDL gives no window or ES 2 context.
    static WindowGLView* create(int frameWidth, int frameHeight, const std::string& title);
    ~WindowGLView() override;

    void present() override;
    SDL_Window* getWindow() const { return window_; }

protected:
    bool makeContextCurrent() override;

private:
    WindowGLView() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace qhost
