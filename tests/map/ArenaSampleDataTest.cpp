/*
 * Loads JSON text into the arena sample data and checks what the lookups and readers return and
 * log. LoadFromText fills one shared book, Section and Find look values up in it, and the Read
 * functions turn a found value into floats or points. The book and the log outlive a case, so the
 * log is cleared before each one and the book reset after it.
 */
#include "Map/ArenaSampleData.h"

#include "pf/Device.h"

#include <gtest/gtest.h>

namespace
{

class ArenaSampleDataTest : public ::testing::Test
{
protected:
    void SetUp() override { pf::SysLog::Get().Clear(); }
    void TearDown() override { ArenaSampleData::Reset(); }
};

TEST_F(ArenaSampleDataTest, ReadsSectionsAndTheirValues)
{
    ArenaSampleData::LoadFromText(R"({"Map04": {"can": [1, 2.5, -3], "box": [0, 1, 2, 3, 4, 5],
        "road": [[0, 0, 0], [10, 0, 0], "bad", [20, 0, 0]]}, "Map15": 7})");
    ASSERT_NE(ArenaSampleData::Section("Map04"), nullptr);
    EXPECT_EQ(ArenaSampleData::Section("Map15"), nullptr) << "a section is an object";
    EXPECT_EQ(ArenaSampleData::Section("Map99"), nullptr);
    EXPECT_EQ(ArenaSampleData::Find("Map99", "can"), nullptr);

    pf::Float3 can;
    ASSERT_TRUE(ArenaSampleData::ReadFloat3(ArenaSampleData::Find("Map04", "can"), can));
    EXPECT_EQ(can, pf::Float3(1, 2.5f, -3));

    float box[6] = {};
    EXPECT_TRUE(ArenaSampleData::ReadFloats(ArenaSampleData::Find("Map04", "box"), box, 6));
    EXPECT_EQ(box[5], 5.0f);
    float wrong[5] = {9, 9, 9, 9, 9};
    // The length must match exactly: asking for five of the six values is refused, not cut short.
    EXPECT_FALSE(ArenaSampleData::ReadFloats(ArenaSampleData::Find("Map04", "box"), wrong, 5));
    EXPECT_EQ(wrong[0], 9.0f) << "a refused read leaves the output alone";
    EXPECT_FALSE(ArenaSampleData::ReadFloat3(nullptr, can));

    const auto road = ArenaSampleData::ReadPoints(ArenaSampleData::Find("Map04", "road"));
    ASSERT_EQ(road.size(), 2u) << "the list ends at the bad entry";
    EXPECT_EQ(road[1], pf::Float3(10, 0, 0));
    EXPECT_TRUE(pf::SysLog::Get().Contains("the list ends there"));
}

TEST_F(ArenaSampleDataTest, ABrokenFileGivesNoSectionsAndALogLine)
{
    for (const char* text : {"{\"Map04\": {", "[1, 2]", ""})
    {
        SCOPED_TRACE(text);
        // Without this, the line logged for one text would satisfy the check for the next.
        pf::SysLog::Get().Clear();
        ArenaSampleData::LoadFromText(text);
        EXPECT_EQ(ArenaSampleData::Section("Map04"), nullptr);
        EXPECT_TRUE(pf::SysLog::Get().Contains("not a map book"));
    }
}

} // namespace
