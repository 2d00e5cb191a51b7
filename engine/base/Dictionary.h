#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/SmallObjectPool.h"

namespace qe {

class Array;

// Map of retained objects that iterates in insertion order. Keys are either texts or integers;
// one dictionary uses one kind (the first key set decides), as the game's data always does.
// Most dictionaries hold a handful of keys (a JSON object of a saved item, a notification's
// user info): those are searched in place, and a hash index is built only once one grows past
// kLinearSearchLimit keys.
class Dictionary final : public Ref {
public:
    QE_POOL_ALLOCATED

    enum class KeyType { None, String, Int };

    struct Element {
        std::string strKey;
        long intKey = 0;
        Ref* object = nullptr;
    };

    static constexpr size_t kLinearSearchLimit = 8;

    static Dictionary* create();
    // Not autoreleased, with room for `capacity` entries.
    static Dictionary* createOwned(size_t capacity);
    ~Dictionary() override;

    // Room for `capacity` entries without moving them again (a reader that knows the count).
    void reserve(size_t capacity);

    size_t count() const { return elements_.size(); }
    KeyType getKeyType() const { return keyType_; }

    Ref* objectForKey(const std::string& key) const;
    Ref* objectForKey(long key) const;
    // Replacing a key keeps its place in the iteration order.
    void setObject(Ref* object, const std::string& key);
    // The same, taking the key's text over (a reader that made it for this call).
    void setObject(Ref* object, std::string&& key);
    void setObject(Ref* object, long key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(long key);
    void removeAllObjects();

    // Keys in insertion order, as engine strings or integers.
    Array* allKeys() const;

    using Elements = std::vector<Element, PoolAllocator<Element>>;
    Elements::const_iterator begin() const { return elements_.begin(); }
    Elements::const_iterator end() const { return elements_.end(); }

private:
    Dictionary() = default;
    bool acceptKeyType(KeyType type);
    // The entry's position, or npos.
    size_t find(const std::string& key) const;
    size_t find(long key) const;
    void replaceAt(size_t position, Ref* object);
    // A new last entry holding (and retaining) `object`; its key is set next, then indexLast().
    Element& append(Ref* object);
    void indexLast();
    void removeAt(size_t position);
    void rebuildIndex();

    // Positions by key; one of the two is used, by key type.
    struct Index {
        std::unordered_map<std::string, size_t> strings;
        std::unordered_map<long, size_t> ints;
    };

    KeyType keyType_ = KeyType::None;
    Elements elements_;
    // Null while the dictionary is small enough for a linear search, so a small one is small.
    std::unique_ptr<Index> index_;
};

}  // namespace qe
