#include "Network/PacketReceiver.h"
#include "Network/CommonMgr.h"

#include "support/PacketWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

struct Report
{
    std::uint64_t code;
    int opcode;
};

class Recorder : public PacketReceiver
{
public:
    bool onRecvPacket(int, const char*, int, std::uint8_t, int) override { return false; }
    void OnError(std::uint64_t code, int opcode) override { reports.push_back({code, opcode}); }
    std::vector<Report> reports;
};

struct ReaderCase
{
    const char* name;
    int size;
    std::uint64_t code;
    // Reads one value at position; true on a short read.
    std::function<bool(PacketReceiver&, const char*, int&, int)> read;
};

// Reads one value of type T; true on a short read.
template <class T> bool ReadOne(PacketReceiver& r, const char* d, int& p, int n)
{
    T v;
    return r.GetDataFromPacket(v, d, p, n);
}

std::vector<ReaderCase> Cases()
{
    return {
        {"u64", 8, 15, ReadOne<std::uint64_t>},
        {"i64", 8, 15, ReadOne<std::int64_t>},
        {"u32", 4, 16, ReadOne<std::uint32_t>},
        {"i32", 4, 18, ReadOne<std::int32_t>},
        {"bool", 1, 19, ReadOne<bool>},
        {"f64", 8, 20, ReadOne<double>},
        {"f32", 4, 20, ReadOne<float>},
        {"u16", 2, 21, ReadOne<std::uint16_t>},
        {"i16", 2, 25, ReadOne<std::int16_t>},
        {"u8", 1, 22, ReadOne<std::uint8_t>},
        {"char", 1, 22, ReadOne<char>},
        {"block5", 5, 23,
         [](PacketReceiver& r, const char* d, int& p, int n)
         {
             char v[5];
             return r.GetDataFromPacket(v, 5, d, p, n);
         }},
        {"text3", 6, 24,
         [](PacketReceiver& r, const char* d, int& p, int n)
         {
             char16_t v[3];
             return r.GetDataFromPacket(v, 3, d, p, n);
         }},
        {"time", 16, 27, ReadOne<_SYSTEMTIME>},
    };
}

TEST(PacketReceiverTest, EveryReaderStopsAtTheEndWithItsCode)
{
    std::vector<char> message(40, 0);
    message[0] = 0x21; // opcode
    for (const ReaderCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        Recorder r;
        const int length = 1 + c.size + 3;
        int position = length - c.size; // exactly fits
        EXPECT_FALSE(c.read(r, message.data(), position, length));
        EXPECT_EQ(position, length);
        EXPECT_TRUE(r.reports.empty());

        position = length - c.size + 1; // one byte short
        EXPECT_TRUE(c.read(r, message.data(), position, length));
        EXPECT_EQ(position, length - c.size + 1);
        ASSERT_EQ(r.reports.size(), 1u);
        EXPECT_EQ(r.reports[0].code, c.code);
        EXPECT_EQ(r.reports[0].opcode, 0x21);

        int negative = -1;
        EXPECT_TRUE(c.read(r, message.data(), negative, length));
        EXPECT_EQ(negative, -1);
    }
}

TEST(PacketReceiverTest, ValuesAreLittleEndianAndBlocksExact)
{
    const auto body = testsupport::PacketWriter()
                          .U8(60)
                          .U16(0x1234)
                          .I32(-5)
                          .F32(2.5f)
                          .U8(7)
                          .FixedText("abc", 4)
                          .Date(2026, 12, 6, 26, 9, 30, 15, 500)
                          .Bytes();
    const char* data = reinterpret_cast<const char*>(body.data());
    const int length = static_cast<int>(body.size());
    Recorder r;
    int pos = 1;
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    float f = 0;
    bool flag = false;
    char text[4] = {'x', 'x', 'x', 'x'};
    _SYSTEMTIME t{};
    ASSERT_FALSE(r.GetDataFromPacket(u16, data, pos, length));
    ASSERT_FALSE(r.GetDataFromPacket(i32, data, pos, length));
    ASSERT_FALSE(r.GetDataFromPacket(f, data, pos, length));
    ASSERT_FALSE(r.GetDataFromPacket(flag, data, pos, length));
    ASSERT_FALSE(r.GetDataFromPacket(text, 4, data, pos, length));
    ASSERT_FALSE(r.GetDataFromPacket(t, data, pos, length));
    EXPECT_EQ(pos, length);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i32, -5);
    EXPECT_EQ(f, 2.5f);
    EXPECT_TRUE(flag); // any non-zero byte
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(t.wYear, 2026);
    EXPECT_EQ(t.wMonth, 12);
    EXPECT_EQ(t.wDayOfWeek, 6);
    EXPECT_EQ(t.wDay, 26);
    EXPECT_EQ(t.wSecond, 15);
    EXPECT_EQ(t.wMilliseconds, 500);
}

TEST(PacketReceiverTest, TwoBytesAtSevenOfNineThenOneMoreFails)
{
    std::vector<char> message(9, 0);
    message[0] = 0x05;
    message[7] = 0x34;
    message[8] = 0x12;
    Recorder r;
    int pos = 7;
    std::uint16_t v = 0;
    EXPECT_FALSE(r.GetDataFromPacket(v, message.data(), pos, 9));
    EXPECT_EQ(v, 0x1234);
    EXPECT_EQ(pos, 9);
    std::uint8_t b = 0;
    EXPECT_TRUE(r.GetDataFromPacket(b, message.data(), pos, 9));
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].code, 22u);
    EXPECT_EQ(r.reports[0].opcode, 5);
}

TEST(PacketReceiverTest, CharReaderReportsTheOpcodeSignExtended)
{
    const char message[] = {static_cast<char>(0xF0)};
    Recorder r;
    int pos = 1;
    char c = 0;
    EXPECT_TRUE(r.GetDataFromPacket(c, message, pos, 1));
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].opcode, -16);
    std::uint8_t u = 0;
    EXPECT_TRUE(r.GetDataFromPacket(u, message, pos, 1));
    EXPECT_EQ(r.reports[1].opcode, 0xF0);
}

class TestMgr : public CommonMgr
{
public:
    bool onRecvPacket(int, const char*, int, std::uint8_t, int) override { return false; }
};

Recorder* g_game = nullptr;
Recorder* g_lobby = nullptr;

TEST(PacketReceiverTest, ManagersReportToTheBattleThenTheTitleScreen)
{
    TestMgr mgr;
    Recorder game, lobby;
    CommonMgr::SetErrorTargets(nullptr, nullptr);
    mgr.OnError(16, 3); // no screen: nothing happens

    g_game = nullptr;
    g_lobby = &lobby;
    CommonMgr::SetErrorTargets([]() -> PacketReceiver* { return g_game; },
                               []() -> PacketReceiver* { return g_lobby; });
    mgr.OnError(16, 3);
    ASSERT_EQ(lobby.reports.size(), 1u);
    g_game = &game;
    mgr.OnError(21, 4);
    ASSERT_EQ(game.reports.size(), 1u);
    EXPECT_EQ(game.reports[0].code, 21u);
    EXPECT_EQ(lobby.reports.size(), 1u);
    CommonMgr::SetErrorTargets(nullptr, nullptr);
}

} // namespace
