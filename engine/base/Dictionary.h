#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace qe {

class Array;

// Map of retained objects that iterates in insertion order. Keys are either texts or integers;
// one dictionary uses one kind (the first key set decides), as the game's data always does.
class Dictionary : public Ref {
public:
    enum class KeyType { None, String, Int };

    struct Element {
        std::string strKey;
        long intKey = 0;
        Ref* object = nullptr;
    };

    static Dictionary* create();
    ~Dictionary() override;

    size_t count() const { return elements_.size(); }
    KeyType getKeyType() const { return keyType_; }

    Ref* objectForKey(const std::string& key) const;
    Ref* objectForKey(long key) const;
    // Replacing a key keeps its place in the iteration order.
    void setObject(Ref* object, const std::string& key);
    void setObject(Ref* object, long key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(long key);
    void removeAllObjects();

    // Keys in insertion order, as engine strings or integers.
    Array* allKeys() const;

    std::vector<Element>::const_iterator begin() const { return elements_.begin(); }
    std::vector<Element>::const_iterator end() const { return elements_.end(); }

private:
    Dictionary() = default;
    bool acceptKeyType(KeyType type);
    void insertOrReplace(Element element, const std::string& indexKey);
    void removeByIndexKey(const std::string& indexKey);
    static std::string indexKeyFor(long key) { return std::to_string(key); }

    KeyType keyType_ = KeyType::None;
    std::vector<Element> elements_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace qe
