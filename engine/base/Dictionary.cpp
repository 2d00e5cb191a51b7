/*
 * Maps text or integer keys to retained objects, with the entries kept in the order in which their
 * keys were first added. Up to kLinearSearchLimit entries a lookup scans the list; above that it
 * uses index_, which maps each key to its position. The index therefore has to exist whenever the
 * list is longer than the limit, and has to match the positions after every change. One dictionary
 * holds one kind of key, fixed by the first object stored.
 */
#include "engine/base/Dictionary.h"

#include "engine/base/Array.h"
#include "engine/base/Assert.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

namespace qe {

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

Dictionary* Dictionary::createOwned(size_t capacity) {
    auto* d = new Dictionary();
    d->reserve(capacity);
    return d;
}

Dictionary::~Dictionary() { removeAllObjects(); }

bool Dictionary::acceptKeyType(KeyType type) {
    // The first stored key settles the type. Removing entries does not reset it, so an emptied
    // dictionary still refuses the other kind.
    if (keyType_ == KeyType::None) keyType_ = type;
    return QE_ASSERT(keyType_ == type, "Dictionary: a %s key was used on a dictionary of %s keys; ignored",
                     type == KeyType::Int ? "integer" : "text", keyType_ == KeyType::Int ? "integer" : "text");
}

namespace {
constexpr size_t npos = static_cast<size_t>(-1);
}

void Dictionary::reserve(size_t capacity) { elements_.reserve(capacity); }

size_t Dictionary::find(const std::string& key) const {
    // A lookup with the wrong kind of key, or before anything is stored, simply finds nothing;
    // only storing reports a mismatch.
    if (keyType_ != KeyType::String) return npos;
    if (elements_.size() <= kLinearSearchLimit) {
        for (size_t i = 0; i < elements_.size(); ++i)
            if (elements_[i].strKey == key) return i;
        return npos;
    }
    // index_ is set here because indexLast builds it when the list first exceeds the limit.
    auto it = index_->strings.find(key);
    return it == index_->strings.end() ? npos : it->second;
}

size_t Dictionary::find(long key) const {
    if (keyType_ != KeyType::Int) return npos;
    if (elements_.size() <= kLinearSearchLimit) {
        for (size_t i = 0; i < elements_.size(); ++i)
            if (elements_[i].intKey == key) return i;
        return npos;
    }
    auto it = index_->ints.find(key);
    return it == index_->ints.end() ? npos : it->second;
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    size_t position = find(key);
    return position == npos ? nullptr : elements_[position].object;
}

Ref* Dictionary::objectForKey(long key) const {
    size_t position = find(key);
    return position == npos ? nullptr : elements_[position].object;
}

void Dictionary::replaceAt(size_t position, Ref* object) {
    // Retained before the old object is released, so storing the same object again under its key
    // cannot destroy it.
    object->retain();
    Ref* old = elements_[position].object;
    elements_[position].object = object;
    old->release();
}

// The new entry has no key yet. The caller has to fill it in and then call indexLast; until then a
// lookup could miss it.
Dictionary::Element& Dictionary::append(Ref* object) {
    object->retain();
    elements_.emplace_back();
    elements_.back().object = object;
    return elements_.back();
}

void Dictionary::indexLast() {
    const size_t position = elements_.size() - 1;
    // The entry that crosses the limit has the whole list indexed; each later one adds only
    // itself.
    if (elements_.size() == kLinearSearchLimit + 1) {
        rebuildIndex();
    } else if (elements_.size() > kLinearSearchLimit + 1) {
        // emplace keeps an existing entry, which is fine here because setObject has already found
        // the key to be absent.
        if (keyType_ == KeyType::Int)
            index_->ints.emplace(elements_[position].intKey, position);
        else
            index_->strings.emplace(elements_[position].strKey, position);
    }
}

void Dictionary::rebuildIndex() {
    // Reached when a removal brings the list back to the limit: lookups scan again, so the index
    // is dropped.
    if (elements_.size() <= kLinearSearchLimit) {
        index_.reset();
        return;
    }
    index_ = std::make_unique<Index>();
    for (size_t i = 0; i < elements_.size(); ++i) {
        if (keyType_ == KeyType::Int)
            index_->ints.emplace(elements_[i].intKey, i);
        else
            index_->strings.emplace(elements_[i].strKey, i);
    }
}

// The explicit copy is a temporary and so selects the overload below; passing key itself would
// call this function again without end.
void Dictionary::setObject(Ref* object, const std::string& key) { setObject(object, std::string(key)); }

void Dictionary::setObject(Ref* object, std::string&& key) {
    // The object is tested first, so a null one does not fix the key type.
    if (!object || !acceptKeyType(KeyType::String)) return;
    size_t position = find(key);
    if (position != npos) return replaceAt(position, object);
    // Made in place: the key's text is moved once, straight into its entry.
    append(object).strKey = std::move(key);
    indexLast();
}

void Dictionary::setObject(Ref* object, long key) {
    if (!object || !acceptKeyType(KeyType::Int)) return;
    size_t position = find(key);
    if (position != npos) return replaceAt(position, object);
    append(object).intKey = key;
    indexLast();
}

void Dictionary::removeAt(size_t position) {
    // find returns npos for an absent key, which makes removing one a no-op.
    if (position == npos) return;
    Ref* object = elements_[position].object;
    // Keeps the order of the rest: removing position 1 of three moves the entry at 2 to 1.
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(position));
    // Every later entry moved up by one: renumbering is a pass over the entries either way.
    rebuildIndex();
    // Released last, when entries and index agree again, since a destructor may use this
    // dictionary.
    object->release();
}

void Dictionary::removeObjectForKey(const std::string& key) { removeAt(find(key)); }

void Dictionary::removeObjectForKey(long key) { removeAt(find(key)); }

void Dictionary::removeAllObjects() {
    Elements old;
    // Emptied before the releases, so destructors find an empty dictionary and not entries whose
    // objects are going away.
    old.swap(elements_);
    index_.reset();
    for (auto& e : old) e.object->release();
}

// Builds new key objects in entry order in an autoreleased array. It is a snapshot, so the
// dictionary may be changed while the caller walks through it.
Array* Dictionary::allKeys() const {
    Array* keys = Array::createWithCapacity(elements_.size());
    for (const auto& e : elements_) {
        if (keyType_ == KeyType::Int)
            keys->addObject(Integer::create(static_cast<int>(e.intKey)));
        else
            keys->addObject(String::create(e.strKey));
    }
    return keys;
}

}  // namespace qe
