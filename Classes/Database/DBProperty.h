#pragma once
#include <string>

#include "engine/base/Ref.h"

class ResultSet;

// One catalogue column of a row class: a field with its virtual getter and setter.
#define DB_PROPERTY(Type, member, Name)               \
protected:                                            \
    Type member{};                                    \
                                                      \
public:                                               \
    virtual Type get##Name() const { return member; } \
    virtual void set##Name(Type value) { member = value; }

#define DB_TEXT_PROPERTY(member, Name)                              \
protected:                                                          \
    std::string member;                                             \
                                                                    \
public:                                                             \
    virtual const std::string& get##Name() const { return member; } \
    virtual void set##Name(const std::string& value) { member = value; }

// The empty autoreleased row every row class's create() answers.
template <class Row>
Row* createEmptyRow() {
    auto* row = new Row();
    row->autorelease();
    return row;
}
