#include "duzazore/core/CRubValuePool.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "duzazore/core/CRubrique.h"

namespace {

// Objects over several pieces, some destroyed and made again, and made after
// room was reserved: each lives in a slot of its own, the slots of destroyed
// objects are used first, and the pool counts what is in use. The item
// counts the objects bound to it.
TEST(CRubValuePoolTest, SlotsAreOwnReusedFirstAndCounted)
{
    CRubrique item(nullptr, 7);
    CRubValuePool pool;
    std::vector<CRubValuePool::Ptr> values;
    for (int i = 0; i < 40; ++i)
        values.push_back(pool.Make(&item));
    EXPECT_EQ(pool.InUse(), 40u);

    std::set<const CRubValue*> destroyed;
    for (int i = 5; i < 15; ++i) {
        destroyed.insert(values[size_t(i)].get());
        values[size_t(i)].reset();
    }
    EXPECT_EQ(pool.InUse(), 30u);
    for (int i = 5; i < 15; ++i) {
        values[size_t(i)] = pool.Make(&item);
        EXPECT_EQ(destroyed.count(values[size_t(i)].get()), 1u);
    }

    pool.Reserve(100);
    for (int i = 0; i < 100; ++i)
        values.push_back(pool.Make(&item));
    EXPECT_EQ(pool.InUse(), 140u);
    EXPECT_EQ(item.GetValueRefCount(), 140);
    std::set<const CRubValue*> distinct;
    for (const auto& value : values) {
        EXPECT_EQ(value->GetRubrique(), &item);
        distinct.insert(value.get());
    }
    EXPECT_EQ(distinct.size(), values.size());
    values.clear();
    EXPECT_EQ(pool.InUse(), 0u);
    EXPECT_EQ(item.GetValueRefCount(), 0);
}

}  // namespace
