// The town's periodic ping on the fake clock: one ping in flight, a new one at least 5 s after the
// last send, and the averaged round trip.
#include "SendFixture.h"

#include "Network/SystemPingCheck.h"

#include "pf/Device.h"

#include <gtest/gtest.h>

namespace
{
class SystemPingCheckTest : public SendFixture
{
protected:
    void SetUp() override
    {
        SendFixture::SetUp();
        SystemPingCheck::ResetForTest();
    }
    void TearDown() override
    {
        SystemPingCheck::ResetForTest();
        SendFixture::TearDown();
    }
    static void Wait(double seconds) { pf::Clock::Get().Advance(seconds); }
    int Pings()
    {
        int n = 0;
        for (const auto& body : Sent())
            n += body == Bytes{4} ? 1 : 0;
        return n;
    }
};
} // namespace

TEST_F(SystemPingCheckTest, NothingIsSentUntilStarted)
{
    SystemPingCheck::Update();
    EXPECT_EQ(0, Pings());
    SystemPingCheck::Start();
    SystemPingCheck::Update();
    EXPECT_EQ(1, Pings());
}

TEST_F(SystemPingCheckTest, OnePingInFlightAndFiveSecondsBetweenSends)
{
    SystemPingCheck::Start();
    SystemPingCheck::Update();
    ASSERT_EQ(1, Pings());
    // In flight: nothing more, however long the answer takes.
    Wait(10.0);
    SystemPingCheck::Update();
    EXPECT_EQ(0, Pings());

    // The answer came 10 s after the send, so the next one is due at once.
    SystemPingCheck::Receive();
    SystemPingCheck::Update();
    EXPECT_EQ(1, Pings());
    SystemPingCheck::Receive();
    Wait(4.9);
    SystemPingCheck::Update();
    EXPECT_EQ(0, Pings());
    Wait(0.1);
    SystemPingCheck::Update();
    EXPECT_EQ(1, Pings());
}

TEST_F(SystemPingCheckTest, RoundTripsAreAveraged)
{
    SystemPingCheck::Start();
    const struct
    {
        double roundTrip;
        std::uint32_t average;
    } steps[] = {{0.080, 80}, {0.040, 60}, {0.041, 50}, {0.0509, 50}};
    for (const auto& step : steps)
    {
        Wait(5.0);
        SystemPingCheck::Update();
        Wait(step.roundTrip);
        SystemPingCheck::Receive();
        EXPECT_EQ(step.average, SystemPingCheck::GetPing()) << step.roundTrip;
    }
    EXPECT_EQ(4, Pings());
}

TEST_F(SystemPingCheckTest, StopKeepsTheMarkAndALostAnswerWaitsForStart)
{
    SystemPingCheck::Start();
    SystemPingCheck::Update();
    ASSERT_EQ(1, Pings());
    SystemPingCheck::Stop();
    Wait(20.0);
    SystemPingCheck::Update();
    EXPECT_EQ(0, Pings());
    EXPECT_TRUE(SystemPingCheck::g_isSend);
    // The answer never came: only a new start sends again.
    SystemPingCheck::Start();
    SystemPingCheck::Update();
    EXPECT_EQ(1, Pings());
}

TEST_F(SystemPingCheckTest, OfflineTheMarkIsSetButNothingLeaves)
{
    Cloud::NetData::SetIsOffline(true);
    SystemPingCheck::Start();
    SystemPingCheck::Update();
    EXPECT_EQ(0, Pings());
    EXPECT_TRUE(SystemPingCheck::g_isSend);
}
