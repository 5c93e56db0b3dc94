/*
 * Checks SortedKeyMap through its iteration order, which must ascend by key and hold one entry per
 * key, the last one given. The batch cases share one parameterized test: the earlier entries go in
 * singly, the batch follows in one call, and the whole content is compared. A separate test covers
 * single inserts, lookups and clearing.
 */
#include "Reference/SortedKeyMap.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

using Map = SortedKeyMap<int, char>;
using Entries = std::vector<std::pair<int, char>>;

Entries Contents(const Map& map)
{
    return Entries(map.begin(), map.end());
}

struct BatchCase
{
    // Becomes the suffix of the generated test name, so it must be unique in the list and hold
    // just letters, digits or underscores.
    const char* name;
    Entries before;
    Entries batch;
    Entries after;
};

class SortedKeyMapBatch : public ::testing::TestWithParam<BatchCase>
{
};

TEST_P(SortedKeyMapBatch, KeysAscendAndTheLastArrivalWins)
{
    const BatchCase& c = GetParam();
    Map map;
    for (const auto& e : c.before)
        map.insert_or_assign(e.first, e.second);
    // The parameter is const, so a copy is made that can be moved from.
    Entries batch = c.batch;
    map.insert_or_assign_all(std::move(batch));
    EXPECT_EQ(Contents(map), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortedKeyMapBatch,
    ::testing::Values(
        BatchCase{"Sorted", {}, {{1, 'a'}, {2, 'b'}, {5, 'c'}}, {{1, 'a'}, {2, 'b'}, {5, 'c'}}},
        BatchCase{"Unsorted", {}, {{5, 'c'}, {1, 'a'}, {3, 'b'}}, {{1, 'a'}, {3, 'b'}, {5, 'c'}}},
        BatchCase{"RepeatedKeyLastWins", {}, {{2, 'x'}, {1, 'a'}, {2, 'y'}, {2, 'z'}}, {{1, 'a'}, {2, 'z'}}},
        BatchCase{"MergesWithEntriesThere",
                  {{1, 'o'}, {4, 'o'}, {9, 'o'}},
                  {{4, 'n'}, {2, 'n'}, {10, 'n'}},
                  {{1, 'o'}, {2, 'n'}, {4, 'n'}, {9, 'o'}, {10, 'n'}}},
        BatchCase{"EmptyBatchKeepsTheMap", {{3, 'o'}}, {}, {{3, 'o'}}}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

TEST(SortedKeyMap, SingleInsertsKeepOrderAndReplace)
{
    Map map;
    map.insert_or_assign(5, 'a');
    map.insert_or_assign(1, 'b');
    map.insert_or_assign(3, 'c');
    map.insert_or_assign(5, 'd');
    EXPECT_EQ(Contents(map), (Entries{{1, 'b'}, {3, 'c'}, {5, 'd'}}));
    ASSERT_NE(map.find(3), map.end());
    EXPECT_EQ(map.find(3)->second, 'c');
    // Key 2 falls between stored keys 1 and 3, so a search that returned the next entry would fail
    // here.
    EXPECT_EQ(map.find(2), map.end());
    EXPECT_EQ(map.find(6), map.end());
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find(1), map.end());
}

} // namespace
