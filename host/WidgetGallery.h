#pragma once

namespace qe {
class Scene;
}  // namespace qe

namespace qhost {

// A screen with one of each engine widget, for looking at them and driving them from a script
// (tests/ui/widget_gallery.script): labels in every supported language, a character-map label,
// picture, text, toggle, disabled and invisible buttons, a table, a horizontal scroll view, a
// text field and a photo-album save. Every action writes what happened into the status label at
// the bottom, which scripts read with expect-text. It needs no game content: its pictures are
// drawn when it is built.
class WidgetGallery {
public:
    // Autoreleased; needs a GL context (it makes textures).
    static qe::Scene* createScene();
};

}  // namespace qhost
