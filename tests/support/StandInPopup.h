#pragma once
#include <string>

#include "Classes/Popup/BasePopup.h"
#include "Classes/Popup/PopupFactory.h"

namespace qtest {

// An empty popup standing in for one the test does not build (the store, the settings).
class StandInPopup : public BasePopup {
public:
    static StandInPopup* create(const std::string& name) {
        StandInPopup* popup = createInstance<StandInPopup>();
        popup->name_ = name;
        return popup;
    }
    std::string getDescription() const override { return "StandIn:" + name_; }
    const std::string& getName() const { return name_; }

private:
    friend class BasePopup;
    StandInPopup() = default;
    std::string name_;
};

// While in scope the popup factory makes stand-ins under that class name, counting them.
class ScopedStandIn {
public:
    explicit ScopedStandIn(std::string className)
        : className_(std::move(className)), previous_(PopupFactory::getMaker(className_)) {
        PopupFactory::setMaker(className_, [this]() -> BasePopup* {
            ++made;
            return StandInPopup::create(className_);
        });
    }
    ~ScopedStandIn() { PopupFactory::setMaker(className_, previous_); }
    ScopedStandIn(const ScopedStandIn&) = delete;
    ScopedStandIn& operator=(const ScopedStandIn&) = delete;

    int made = 0;

private:
    std::string className_;
    PopupFactory::Maker previous_;
};

}  // namespace qtest
