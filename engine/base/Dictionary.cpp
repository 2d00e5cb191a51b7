#include "engine/base/Dictionary.h"

#include <cstdio>

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

namespace qe {

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

Dictionary::~Dictionary() { removeAllObjects(); }

bool Dictionary::acceptKeyType(KeyType type) {
    if (keyType_ == KeyType::None) keyType_ = type;
    if (keyType_ == type) return true;
    std::fprintf(stderr, "Dictionary: a %s key was used on a dictionary of %s keys; ignored\n",
                 type == KeyType::Int ? "integer" : "text", keyType_ == KeyType::Int ? "integer" : "text");
    return false;
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    if (keyType_ != KeyType::String) return nullptr;
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : elements_[it->second].object;
}

Ref* Dictionary::objectForKey(long key) const {
    if (keyType_ != KeyType::Int) return nullptr;
    auto it = index_.find(indexKeyFor(key));
    return it == index_.end() ? nullptr : elements_[it->second].object;
}

void Dictionary::insertOrReplace(Element element, const std::string& indexKey) {
    element.object->retain();
    auto it = index_.find(indexKey);
    if (it != index_.end()) {
        Ref* old = elements_[it->second].object;
        elements_[it->second].object = element.object;
        old->release();
        return;
    }
    index_.emplace(indexKey, elements_.size());
    elements_.push_back(std::move(element));
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (!object || !acceptKeyType(KeyType::String)) return;
    Element e;
    e.strKey = key;
    e.object = object;
    insertOrReplace(std::move(e), key);
}

void Dictionary::setObject(Ref* object, long key) {
    if (!object || !acceptKeyType(KeyType::Int)) return;
    Element e;
    e.intKey = key;
    e.object = object;
    insertOrReplace(std::move(e), indexKeyFor(key));
}

void Dictionary::removeByIndexKey(const std::string& indexKey) {
    auto it = index_.find(indexKey);
    if (it == index_.end()) return;
    size_t position = it->second;
    index_.erase(it);
    Ref* object = elements_[position].object;
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& entry : index_)
        if (entry.second > position) --entry.second;
    object->release();
}

void Dictionary::removeObjectForKey(const std::string& key) {
    if (keyType_ == KeyType::String) removeByIndexKey(key);
}

void Dictionary::removeObjectForKey(long key) {
    if (keyType_ == KeyType::Int) removeByIndexKey(indexKeyFor(key));
}

void Dictionary::removeAllObjects() {
    std::vector<Element> old;
    old.swap(elements_);
    index_.clear();
    for (auto& e : old) e.object->release();
}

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
