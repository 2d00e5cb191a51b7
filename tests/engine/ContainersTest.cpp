/*
 * Checks the ownership and ordering rules of the reference-counted containers. Objects start with
 * one reference that the autorelease pool gives up when drained, and whatever is to live longer
 * must be retained or held by a container. The tests drain the pool by hand to make that moment
 * visible, and a probe counts destructions. The dictionary tests cover insertion order, replacing,
 * removing, the switch between two ways of searching, and the refusal of mixed key kinds.
 */
#include <gtest/gtest.h>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "tests/support/ExpectedMessages.h"

using namespace qe;

namespace {

// Counts destructions so ownership rules can be observed.
class Probe : public Ref {
public:
    // The caller gets a pointer it does not own: unless something retains it, the next drain
    // destroys the probe.
    static Probe* create(int* deaths) {
        auto* p = new Probe(deaths);
        p->autorelease();
        return p;
    }
    ~Probe() override { ++*deaths_; }

private:
    explicit Probe(int* deaths) : deaths_(deaths) {}
    // Points at a counter local to the test, so the probes must be destroyed before that test
    // returns.
    int* deaths_;
};

TEST(AutoreleasePool, DrainReleasesUnretainedAndKeepsRetained) {
    int deaths = 0;
    Probe* kept = Probe::create(&deaths);
    Probe::create(&deaths);
    // The count goes from 1 to 2 here and back to 1 at the drain. The other probe goes from 1 to 0
    // and is the one death seen.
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
    // Without this the drain below would destroy the array along with its contents.
    array->retain();
    Probe* a = Probe::create(&deaths);
    Probe* b = Probe::create(&deaths);
    Probe* c = Probe::create(&deaths);
    array->addObject(a);
    array->addObject(b);
    array->addObject(c);
    // Takes away the references the probes were created with, leaving the array as their only
    // owner.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(deaths, 0);

    // The last element fills the gap instead of the rest moving down: [a, b, c] becomes [c, b].
    // Code that relies on the order must not use this removal. The array held the last reference
    // to a, so a dies at once.
    array->fastRemoveObjectAtIndex(0);
    ASSERT_EQ(array->count(), 2u);
    EXPECT_EQ(array->objectAtIndex(0), c);
    EXPECT_EQ(array->objectAtIndex(1), b);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(array->indexOfObject(a), Array::npos);
    array->release();
    // Destroying the array releases b and c, which brings the deaths to 3.
    EXPECT_EQ(deaths, 3);
}

TEST(Dictionary, IteratesInInsertionOrderAndReplacingKeepsThePlace) {
    Dictionary* d = Dictionary::create();
    d->setObject(Integer::create(1), "zeta");
    d->setObject(Integer::create(2), "alpha");
    d->setObject(Integer::create(3), "mid");
    // A key already present takes the new value but keeps its place, so zeta still comes before
    // mid, now with 4 instead of 1.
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

// Small dictionaries search in place and larger ones through an index: lookups, replacing and
// removing must agree on either side of the switch, for both key kinds, and the order must hold.
TEST(Dictionary, SizesAroundTheIndexThresholdKeepOrderAndFindEveryKey) {
    // Taken from the class, so the sizes tried move along if the threshold is changed.
    const size_t limit = Dictionary::kLinearSearchLimit;
    for (size_t size : {limit - 1, limit, limit + 1, limit + 2, 3 * limit}) {
        for (bool intKeys : {false, true}) {
            Dictionary* d = Dictionary::create();
            // Gives distinct keys that do not rise steadily: 14 gives 98 and 15 gives 105 % 101 =
            // 4, so sorted order would be noticed. Since 7 and 101 share no factor, keys repeat
            // only from i = 101 on; index size is used too, so the largest size must stay at or
            // below 100.
            auto keyOf = [](size_t i) { return static_cast<long>(i * 7 % 101); };
            auto set = [&](size_t i, int value) {
                if (intKeys)
                    d->setObject(Integer::create(value), keyOf(i));
                else
                    d->setObject(Integer::create(value), "k" + std::to_string(keyOf(i)));
            };
            auto get = [&](size_t i) -> Ref* {
                return intKeys ? d->objectForKey(keyOf(i)) : d->objectForKey("k" + std::to_string(keyOf(i)));
            };
            auto remove = [&](size_t i) {
                if (intKeys)
                    d->removeObjectForKey(keyOf(i));
                else
                    d->removeObjectForKey("k" + std::to_string(keyOf(i)));
            };
            const std::string what = std::to_string(size) + (intKeys ? " integer keys" : " text keys");
            // Fills indices 0 to size - 1. The steps after it replace one entry, remove one and
            // append one, so the count ends at size again.
            for (size_t i = 0; i < size; ++i) set(i, static_cast<int>(i));
            set(0, 100);     // replaced in place
            remove(1);       // crosses back under the threshold when size is limit + 1
            set(size, 200);  // a new key at the end, crossing it again
            ASSERT_EQ(d->count(), size) << what;
            std::vector<long> order;
            // Drops the leading "k" of a text key, so both key kinds can be compared with the same
            // list of numbers.
            for (const auto& e : *d) order.push_back(intKeys ? e.intKey : std::stol(e.strKey.substr(1)));
            std::vector<long> expected;
            // Index 1 was removed and index size was appended, so the expected order is 0, 2, 3
            // and so on up to size.
            for (size_t i = 0; i <= size; ++i)
                if (i != 1) expected.push_back(keyOf(i));
            EXPECT_EQ(order, expected) << what;
            EXPECT_EQ(as<Integer>(get(0))->getValue(), 100) << what;
            EXPECT_EQ(get(1), nullptr) << what;
            for (size_t i = 2; i < size; ++i) EXPECT_EQ(as<Integer>(get(i))->getValue(), static_cast<int>(i)) << what;
            EXPECT_EQ(as<Integer>(get(size))->getValue(), 200) << what;
            // Made keys are below 101, so 999 cannot be among them.
            EXPECT_EQ(intKeys ? d->objectForKey(999L) : d->objectForKey("absent"), nullptr) << what;
            AutoreleasePool::getInstance().drain();
        }
    }
}

TEST(Dictionary, IntegerKeysAndMixedKeyKindsAreRefused) {
    Dictionary* d = Dictionary::create();
    // The first key fixes the dictionary to integer keys.
    d->setObject(String::create("ten"), 10L);
    {
        qtest::ExpectEngineAssertion refused("Dictionary: a text key was used on a dictionary of integer keys");
        d->setObject(String::create("text"), "key");
    }
    EXPECT_EQ(d->count(), 1u);
    EXPECT_EQ(as<String>(d->objectForKey(10L))->getString(), "ten");
    // The expectation has ended by now, so this lookup with the other key kind has to answer null
    // without raising an assertion.
    EXPECT_EQ(d->objectForKey("key"), nullptr);
    AutoreleasePool::getInstance().drain();
}

}  // namespace
