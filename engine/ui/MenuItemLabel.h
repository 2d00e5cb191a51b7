#pragma once
#include "engine/ui/MenuItem.h"

namespace qe {

// A button that is a text: any label node (a TTF or character-map label). While pressed it grows
// to 1.2 times its size; while disabled it is drawn in the disabled colour.
class MenuItemLabel : public MenuItem {
public:
    static constexpr int kZoomActionTag = 0x5A00;

    static MenuItemLabel* create(Node* label, Callback callback = {});
    template <class T, class M, class = IfMethod<M>>
    static MenuItemLabel* create(Node* label, T* target, M method) {
        return create(label, bind(target, method));
    }
    bool initWithLabel(Node* label, Callback callback);

    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    // Sets the text of a TTF or character-map label.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& colour) { disabledColor_ = colour; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void onExit() override;

    std::string getDescription() const override { return "MenuItemLabel"; }

protected:
    MenuItemLabel() = default;

private:
    void zoomTo(float scale);

    Node* label_ = nullptr;  // a child
    Color3B disabledColor_ = Color3B(126, 126, 126);
    Color3B enabledColor_ = Color3B::WHITE;
    float originalScale_ = 1;
};

// A label item with a TTF label made from a text, in the default font and size (which the
// menus of a screen can set once for all their text items).
class MenuItemFont : public MenuItemLabel {
public:
    static void setDefaultFontName(const std::string& fontFile);
    static const std::string& getDefaultFontName();
    static void setDefaultFontSize(float size);
    static float getDefaultFontSize();

    static MenuItemFont* create(const std::string& text, Callback callback = {});
    template <class T, class M, class = IfMethod<M>>
    static MenuItemFont* create(const std::string& text, T* target, M method) {
        return create(text, bind(target, method));
    }
    std::string getDescription() const override { return "MenuItemFont"; }

protected:
    MenuItemFont() = default;
};

}  // namespace qe
