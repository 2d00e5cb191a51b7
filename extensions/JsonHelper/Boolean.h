#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/SmallObjectPool.h"

// The boxed bool of the engine's containers: JSON true/false, the metadata store's flags and
// the zoom notification's payload.
class Boolean final : public qe::Ref {
public:
    QE_POOL_ALLOCATED

    static Boolean* createWithBool(bool value);
    static Boolean* createOwned(bool value) { return new Boolean(value); }
    // True only for "true" in any letter case; every other text (also "yes", "1", "") is false.
    static Boolean* createWithString(const std::string& text);

    bool initWithString(const std::string& text);
    virtual bool getBoolean() const { return value_; }

private:
    explicit Boolean(bool value) : value_(value) {}
    bool value_;
};
