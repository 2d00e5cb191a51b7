#pragma once
#include "engine/base/Ref.h"

// Base of the services SDK's message objects: plain data carriers that fill themselves from the
// JSON text the Android side sends. create() answers an empty object, createWithJson() a filled
// one or null when the text is not of the expected kind.
class TessaraObject : public qe::Ref {
public:
    virtual bool initWithJson(const char* json) = 0;

protected:
    TessaraObject() = default;

    template <class T>
    static T* createObject() {
        T* object = new T();
        object->autorelease();
        return object;
    }
    template <class T>
    static T* createObjectWithJson(const char* json) {
        T* object = new T();
        if (!object->initWithJson(json)) {
            object->release();
            return nullptr;
        }
        object->autorelease();
        return object;
    }
};

// An owning field: retains what it is given (before releasing the old value; the same object
// changes nothing) and releases it with its owner.
template <class T>
class TessaraRetained {
public:
    TessaraRetained() = default;
    TessaraRetained(const TessaraRetained&) = delete;
    TessaraRetained& operator=(const TessaraRetained&) = delete;
    ~TessaraRetained() { qe::releaseAndNull(object_); }
    T* get() const { return object_; }
    void set(T* object) { qe::assignRetained(object_, object); }

private:
    T* object_ = nullptr;
};

// The getter/setter pairs of the message fields: getName / setName.
#define TESSARA_RETAINED_PROPERTY(Type, Name)           \
public:                                                 \
    Type* get##Name() const { return Name##_.get(); }   \
    void set##Name(Type* value) { Name##_.set(value); } \
                                                        \
private:                                                \
    TessaraRetained<Type> Name##_;

#define TESSARA_VALUE_PROPERTY(Type, Name)          \
public:                                             \
    Type get##Name() const { return Name##_; }      \
    void set##Name(Type value) { Name##_ = value; } \
                                                    \
private:                                            \
    Type Name##_{};

// create() and createWithJson() of a concrete message class.
#define TESSARA_CREATE_FUNCTIONS(Class)                                                                         \
public:                                                                                                         \
    static Class* create() { return TessaraObject::createObject<Class>(); }                                     \
    static Class* createWithJson(const char* json) { return TessaraObject::createObjectWithJson<Class>(json); } \
                                                                                                                \
private:                                                                                                        \
    friend class TessaraObject;
