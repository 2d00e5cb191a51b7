#include <gtest/gtest.h>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

using namespace qe;

namespace {

// Counts destructions so ownership rules can be observed.
class Probe : public Ref {
public:
    static Probe* create(int* deaths) {
        auto* p = new Probe(deaths);
        p->autorelease();
        return p;
    }
    ~Probe() override { ++*deaths_; }

private:
    explicit Probe(int* deaths) : deaths_(deaths) {}
    int* deaths_;
};

TEST(AutoreleasePool, DrainReleasesUnretainedAndKeepsRetained) {
    int deaths = 0;
    Probe* kept = Probe::create(&deaths);
    Probe::create(&deaths);
    kept->retain();
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Array, RetainsWhatItHoldsAndFastRemoveMovesTheLast) {
    int deaths = 0;
    Array* array = Array::create();
    array->retain();
    Probe* a = Probe::create(&deaths);
    Probe* b = Probe::create(&deaths);
    Probe* c = Probe::create(&deaths);
    array->addObject(a);
    array->addObject(b);
    array->addObject(c);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(deaths, 0);

    array->fastRemoveObjectAtIndex(0);
    ASSERT_EQ(array->count(), 2u);
    EXPECT_EQ(array->objectAtIndex(0), c);
    EXPECT_EQ(array->objectAtIndex(1), b);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(array->indexOfObject(a), Array::npos);
    array->release();
    EXPECT_EQ(deaths, 3);
}

TEST(Dictionary, IteratesInInsertionOrderAndReplacingKeepsThePlace) {
    Dictionary* d = Dictionary::create();
    d->setObject(Integer::create(1), "zeta");
    d->setObject(Integer::create(2), "alpha");
    d->setObject(Integer::create(3), "mid");
    d->setObject(Integer::create(4), "zeta");
    d->removeObjectForKey("alpha");
    std::vector<std::string> keys;
    for (const auto& e : *d) keys.push_back(e.strKey);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "mid"}));
    EXPECT_EQ(as<Integer>(d->objectForKey("zeta"))->getValue(), 4);
    EXPECT_EQ(as<Integer>(d->objectForKey("mid"))->getValue(), 3);
    EXPECT_EQ(d->objectForKey("alpha"), nullptr);
    EXPECT_EQ(as<String>(d->allKeys()->objectAtIndex(1))->getString(), "mid");
    AutoreleasePool::getInstance().drain();
}

TEST(Dictionary, IntegerKeysAndMixedKeyKindsAreRefused) {
    Dictionary* d = Dictionary::create();
    d->setObject(String::create("ten"), 10L);
    d->setObject(String::create("text"), "key");
    EXPECT_EQ(d->count(), 1u);
    EXPECT_EQ(as<String>(d->objectForKey(10L))->getString(), "ten");
    EXPECT_EQ(d->objectForKey("key"), nullptr);
    AutoreleasePool::getInstance().drain();
}

}  // namespace
