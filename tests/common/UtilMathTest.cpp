/*
 * Checks the random draws of UtilMath and the single-bit table of Bit64Helper. The draws come from
 * the shared generator in pf::Random, which the fixture seeds with a fixed number before each
 * test. Some tests run a std::mt19937 with the same seed beside it and predict each result, so
 * they also fix how many outputs a draw consumes.
 */
#include "UtilFunction/UtilMath.h"
#include "UtilFunction/Bit64Helper.h"

#include "pf/Device.h"
#include "pf/Runtime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace
{

class UtilMathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::Runtime::ResetForTest();
        // The twin generators below must use this same seed, and no draw may come between seeding
        // and the test body, or the two sequences fall out of step.
        pf::Random::Get().SeedShared(20261226u);
    }
    void TearDown() override { pf::Runtime::ResetForTest(); }
};

TEST_F(UtilMathTest, RangesOfOneValue)
{
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(UtilMath::RandomValue(1u), 0u);
        EXPECT_EQ(UtilMath::RandomValue(5u, 5u), 5u);
        EXPECT_EQ(UtilMath::RandomValue(0xFFFFFFFFu, 0xFFFFFFFFu), 0xFFFFFFFFu);
    }
}

TEST_F(UtilMathTest, IntegerDrawsStayInRangeAndReachBothEnds)
{
    struct Range
    {
        unsigned int a;
        unsigned int b;
    };
    for (Range r : {Range{0, 1}, Range{3, 9}, Range{100, 117}, Range{0xFFFFFFF0u, 0xFFFFFFFFu}})
    {
        std::vector<int> seen(r.b - r.a + 1, 0);
        // The widest range here has 18 values, so each is expected about 222 times in 4000 draws;
        // a value that stays at zero points to the range logic, not to chance.
        for (int i = 0; i < 4000; ++i)
        {
            const unsigned int v = UtilMath::RandomValue(r.a, r.b);
            ASSERT_GE(v, r.a);
            ASSERT_LE(v, r.b);
            ++seen[v - r.a];
        }
        for (std::size_t k = 0; k < seen.size(); ++k)
            EXPECT_GT(seen[k], 0) << r.a << ".." << r.b << " never gave " << r.a + k;
    }
    for (int i = 0; i < 2000; ++i)
        ASSERT_LT(UtilMath::RandomValue(18u), 18u);
}

TEST_F(UtilMathTest, DrawsFollowTheRejectionRuleOnTheSharedGenerator)
{
    // The same seed in a separate MT19937 predicts every result.
    std::mt19937 twin(20261226u);
    const std::uint32_t n = 3000000000u; // rejection happens for outputs of 3e9 and above
    // With n at 3e9 the division gives 1, so outputs below 3e9 are used as they are and about 30
    // percent are drawn again.
    const std::uint32_t scaling = 0xFFFFFFFFu / n;
    for (int i = 0; i < 500; ++i)
    {
        std::uint32_t u = static_cast<std::uint32_t>(twin());
        while (u >= n * scaling)
            u = static_cast<std::uint32_t>(twin());
        ASSERT_EQ(UtilMath::RandomValue(10u, 10u + n - 1), 10u + u / scaling) << i;
    }
    // The whole range takes one output as it is.
    const auto whole = static_cast<std::uint32_t>(twin());
    EXPECT_EQ(UtilMath::RandomValue(0u), whole);
}

TEST_F(UtilMathTest, ASeedRepeatsTheSequence)
{
    std::vector<unsigned int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(UtilMath::RandomValue(1000u));
    pf::Random::Get().SeedShared(20261226u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(UtilMath::RandomValue(1000u), first[i]);
}

TEST_F(UtilMathTest, FloatDrawsStayBetweenTheBounds)
{
    std::mt19937 twin(20261226u);
    for (int i = 0; i < 2000; ++i)
    {
        const float v = UtilMath::RandomValue(-2.0f, 6.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 6.0f);
        // The factor is 1/2^32. The largest outputs round up to 2^32 as floats, so x can be
        // exactly 1 and the upper bound 6 can be returned.
        const float x = static_cast<float>(static_cast<std::uint32_t>(twin())) * 2.3283064365386963e-10f;
        ASSERT_FLOAT_EQ(v, -2.0f + 8.0f * x);
    }
    EXPECT_EQ(UtilMath::RandomValue(4.5f, 4.5f), 4.5f);
}

TEST(Bit64HelperTest, HoldsTheSingleBitMasks)
{
    EXPECT_EQ(Bit64Helper::m_Inst[0], 1u);
    EXPECT_EQ(Bit64Helper::m_Inst[7], 128u);
    EXPECT_EQ(Bit64Helper::m_Inst[63], std::uint64_t{1} << 63);
    // The table has an entry past the last bit, and it holds 0.
    EXPECT_EQ(Bit64Helper::m_Inst[64], 0u);
}

} // namespace
