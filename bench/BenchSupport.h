#pragma once
// Frame set-up shared by the benchmarks that draw the game's scenes.

namespace qhost {
class HeadlessGLView;
}  // namespace qhost

namespace bench {

// A retained headless GL view of width × height pixels, made current, showing the game's
// 320 × 480 design area at fixed width; null when no GL context can be had. Callers keep it for
// the whole run (one static per benchmark file), so it is never released.
qhost::HeadlessGLView* openDesignView(int width, int height);

}  // namespace bench
